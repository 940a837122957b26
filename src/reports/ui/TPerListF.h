#pragma once

#include "reports/PersonnelList.h"

#include <QDialog>

class ChoiceBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class RowsModel;
class Session;

// The personnel list window: filters, the list with the chosen screen columns and its export.
class TPerListF : public QDialog
{
    Q_OBJECT

public:
    TPerListF(Session &session, QWidget *parent = nullptr);

    // Reloads the list; a month filter applies to this one reload only.
    void reload(PersonnelList::MonthField month = PersonnelList::MonthField::None);
    const QList<QVariantList> &rows() const { return m_rows; }
    // "Rapor": the printed list's window over the listed rows, after the right RAPOR.
    void openReport();

private:
    PersonnelList::Filter filter() const;
    void applyColumns();
    void chooseColumns();
    void exportList();

    Session &m_session;
    QList<QVariantList> m_rows;
    QList<bool> m_shown;

    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_surname = nullptr;
    QComboBox *m_sex = nullptr;
    QComboBox *m_blood = nullptr;
    QLineEdit *m_card = nullptr;
    QComboBox *m_age = nullptr;
    QComboBox *m_education = nullptr;
    QComboBox *m_military = nullptr;
    QComboBox *m_marital = nullptr;
    QComboBox *m_language = nullptr;
    QComboBox *m_licence = nullptr;
    ChoiceBox *m_lists[6] = {};
    QLineEdit *m_registry = nullptr;
    QComboBox *m_hireMonth = nullptr;
    QComboBox *m_hireYear = nullptr;
    QComboBox *m_leaveMonth = nullptr;
    QComboBox *m_leaveYear = nullptr;
    QComboBox *m_order = nullptr;
    QComboBox *m_grouping = nullptr;
    RowsModel *m_model = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_status = nullptr;
};
