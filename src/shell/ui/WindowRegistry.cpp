/*
 * Function-local statics, built on first use, so registration objects in other files can insert
 * regardless of static initialisation order.
 */
#include "WindowRegistry.h"

QMap<QString, WindowOpener> &windowOpeners()
{
    static QMap<QString, WindowOpener> openers;
    return openers;
}

QMap<QString, PersonRecordCommand> &personRecordCommands()
{
    static QMap<QString, PersonRecordCommand> commands;
    return commands;
}

QMap<QString, PageMaker> &pageMakers()
{
    static QMap<QString, PageMaker> makers;
    return makers;
}
