#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class Session;

// "Kullanıcı Girişi": connects to the database and identifies the user. Rejected means the program ends.
class TPassf : public QDialog
{
    Q_OBJECT

public:
    explicit TPassf(Session &session, QWidget *parent = nullptr);

    QString userName() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirm();

    Session &m_session;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_password = nullptr;
};
