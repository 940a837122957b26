#pragma once

#include "personnel/Places.h"

#include <QDialog>

class QLineEdit;
class QTableView;
class RowsModel;
class Session;

// "Seçim": picks a province or district of ILILCE for the data-entry window.
class TIlIlcekodF : public QDialog
{
    Q_OBJECT

public:
    TIlIlcekodF(Session &session, PlaceScope scope, const QString &province, QWidget *parent = nullptr);

    // The name picked; empty when the window was closed without "&Tamam" or nothing was selected.
    static QString pick(Session &session, QWidget *parent, PlaceScope scope, const QString &province = {});

    QString selectedName() const;

private:
    void reload();

    Session &m_session;
    PlaceScope m_scope;
    QString m_province;
    RowsModel *m_model = nullptr;
    QLineEdit *m_nameEdit = nullptr;
    QTableView *m_grid = nullptr;
};
