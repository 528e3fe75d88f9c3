// The program people start: the system's start-up on the Qt host.
#include <QApplication>

#include <memory>
#include <string>

#include "platform/qt/program.h"
#include "program/program.h"

int main(int argc, char** argv) {
  // The switches "C", "PW" and "M" are the whole command line after the program's name.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine += (i > 1 ? " " : "") + std::string(argv[i]);

  // The system outlives the application and its windows, which refer to it to the last.
  std::unique_ptr<services::System> system;
  return qtview::runProgram(argc, argv, [&](ui::Application& app) {
    system = program::Boot(app, commandLine, [] { QApplication::quit(); });
  });
}
