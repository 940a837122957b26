#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Shown when the program starts without an installation: a new installation or the demo company in
// a folder of the user's choice, or an existing installation folder.
class FirstStartDialog : public QDialog
{
    Q_OBJECT

public:
    // remember: the chosen folder becomes the user's installation for later starts.
    FirstStartDialog(const QString &folder, bool remember, QWidget *parent = nullptr);

    QString home() const;

private:
    void browse();
    void folderChanged();
    void install();

    bool m_remember;
    QLineEdit *m_folder = nullptr;
    QLabel *m_found = nullptr;
    QWidget *m_newInstallation = nullptr;
    QRadioButton *m_demo = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_repeated = nullptr;
    QLabel *m_progress = nullptr;
    QPushButton *m_install = nullptr;
};
