#pragma once

#include <QDialog>

class QLineEdit;
class Session;

// "Veri Tabanı Yolu": where the database lies, a .gdb file or "server:path"; written to Settings.ini.
class TVTPathF : public QDialog
{
    Q_OBJECT

public:
    explicit TVTPathF(Session &session, QWidget *parent = nullptr);

private:
    void browse();
    void save();

    Session &m_session;
    QLineEdit *m_path = nullptr;
};
