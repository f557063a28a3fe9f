// The launch benchmark's reference: a bare Qt window of the program's default size, made and
// shown the way the program shows its main window, with a title and a line of text and nothing
// else. The text makes it load a font before it maps, as any window that shows words does.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.setCentralWidget(new QLabel(QStringLiteral("A bare Qt window"), &window));
    window.resize(1280, 780);
    window.show();
    return QApplication::exec();
}
