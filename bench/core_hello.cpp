// The floor of the command line's start: a program on Qt Core alone that prints one line, as
// `zendrel --version` does.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::fputs("Zendrel 1.6c\n", stdout);
    return 0;
}
