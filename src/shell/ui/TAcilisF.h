#pragma once

#include <QSplashScreen>

// The splash window shown while the program starts.
class TAcilisF : public QSplashScreen
{
    Q_OBJECT

public:
    TAcilisF();
};
