// Velmora: the desktop program for reinforced-concrete cross-sections.
#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return 0;
}
