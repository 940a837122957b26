#pragma once

#include "shell/UserAccounts.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class Session;

// "Kullanıcı Bilgileri": users, their passwords and rights. "ADMIN" maintains every user; anyone else sees
// only their own row and may change only their password and names. No stored password is ever shown.
class TUserF : public QDialog
{
    Q_OBJECT

public:
    explicit TUserF(Session &session, QWidget *parent = nullptr);

private:
    void reload(const QString &selectName);
    int currentRow() const;
    void showUser(int row);
    void setNewEntry(bool on);
    UserAccounts::Edit edit() const;
    void focusField(UserAccounts::Field field);
    void saveNew();
    void change();
    void removeSelected();
    void showActivity();

    Session &m_session;
    QList<UserRecord> m_users;
    bool m_newEntry = false;

    QStandardItemModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirmation = nullptr;
    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_surname = nullptr;
    QGroupBox *m_rightsBox = nullptr;
    QList<QCheckBox *> m_rights;
    QPushButton *m_save = nullptr;
    QPushButton *m_newButton = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_remove = nullptr;
    QPushButton *m_selectAll = nullptr;
    QPushButton *m_clearAll = nullptr;
    QPushButton *m_invert = nullptr;
};
