#include "WindowRegistry.h"

QMap<QString, WindowOpener> &windowOpeners()
{
    static QMap<QString, WindowOpener> openers;
    return openers;
}
