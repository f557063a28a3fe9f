// The launch benchmark's reference: a bare Qt window of the program's default size, made and
// shown the way the program shows its main window, with nothing else.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1280, 780);
    window.show();
    return QApplication::exec();
}
