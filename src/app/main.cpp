// The program people start. It grows into the system's start-up on the Qt host as the view
// and the shell land.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("ZERB Portfolio Manager");
  w.resize(9045 / 15, 6645 / 15);
  w.show();
  return app.exec();
}
