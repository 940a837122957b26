#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QStandardItemModel;
class Session;

// "Kullanıcı Bilgileri" of one user: the activity log, newest first, filtered by kind and dates.
class TUserInfoF : public QDialog
{
    Q_OBJECT

public:
    TUserInfoF(Session &session, const QString &user, QWidget *parent = nullptr);

private:
    void refill();

    Session &m_session;
    QString m_user;
    QComboBox *m_kind = nullptr;
    QCheckBox *m_dateRange = nullptr;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QStandardItemModel *m_model = nullptr;
};
