// The scenario runner of the real system (tests/program/system_program.h).
#include <filesystem>
#include <string>
#include <vector>

#include "program/system_program.h"
#include "scenario/runner.h"

int main(int argc, char** argv) {
  const scenario::Program program = SystemProgram();
  // The start-up makes the program folder the current folder: script paths are taken first.
  std::vector<std::string> paths;
  std::vector<char*> args{argv[0]};
  for (int i = 1; i < argc; ++i) paths.push_back(std::filesystem::absolute(argv[i]).string());
  for (auto& p : paths) args.push_back(p.data());
  return scenario::runnerMain(static_cast<int>(args.size()), args.data(), program);
}
