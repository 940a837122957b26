#pragma once

#include <QString>

class Dialogs;

// The first start of a program without an installation: make a new one (empty or the demo company) in a
// folder of the user's choice, or take a folder that already holds one.
namespace FirstStart {

struct Choice
{
    QString folder;
    bool demo = false;
    QString password;
    QString repeatedPassword;
};

// Checks the choice, creates the installation unless the folder already holds one, and with remember
// makes the folder the user's installation for later starts. False after telling the user why.
bool run(const Choice &choice, bool remember, Dialogs &dialogs);

} // namespace FirstStart
