#pragma once

#include "shell/DefinitionRules.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>
#include <QSqlRecord>

class Dialogs;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// The definition-window pattern: a grid of rows, the fields of the current row and the commands
// "K&aydet", "&Yeni Ekle"/"İptal", "&Değiştir", "&Sil", "Tü&münü Sil", "Kapa&t", in browse and new-entry
// mode.
//
// How a window uses it:
//  1. Rules in pdks_core: a controller derived from DefinitionRules (shell/DefinitionRules.h) with the field
//     values as members, listSql(), validate(current), insert(), update(), removeRow(), removeAllRows() and
//     the two delete questions. Test it without widgets.
//  2. A page derived from DefinitionPage that owns the controller and its field widgets:
//       class ExtraTypesPage : public DefinitionPage {
//           ExtraTypesPage(Session &s, QWidget *parent)
//               : DefinitionPage(s.dialogs(), AllCommands, parent), m_rules(s.dmod(), s.dialogs())
//           { m_name = textField(30, true); fieldsLayout()->addRow(u"Kesinti Türü"_s, m_name); }
//           DefinitionRules &rules() override { return m_rules; }
//           QList<GridColumn> gridColumns() const override { return {{u"TUR"_s, u"Kesinti Türünün Adı"_s}}; }
//           void loadRecord(const QSqlRecord &r) override { m_name->setText(r.value(u"TUR"_s).toString()); }
//           void clearFields() override { m_name->clear(); }
//           void storeFields() override { m_rules.name = m_name->text(); }
//           QWidget *firstField() const override { return m_name; }
//       };
//     Optional hooks: beginNewEntry() (default clears the fields; a window that keeps them as a template
//     overrides it), focusField(id) for the field a refused check names, reloadLists() to refill drop-downs
//     before the grid reloads, initialKey() for the row shown first. grid()->hide() for a page that picks its
//     row otherwise (a drop-down over rowsModel() calling setCurrentRow()).
//  3. The window: a DefinitionWindow (a modal QDialog) with its caption and one page, or several pages as
//     tabs:  class Tavturf : public DefinitionWindow { ... addPage(new ExtraTypesPage(s, this)); };
//     registered with the main menu in its .cpp and opened with exec().
// The page reloads whenever it is shown; after "K&aydet" or "&Değiştir" it selects the stored row again.
class DefinitionRowsModel : public QAbstractTableModel
{
public:
    struct Column
    {
        QString column;
        QString title;
    };

    using QAbstractTableModel::QAbstractTableModel;
    void setColumns(const QList<Column> &columns);
    void setRows(const QList<QSqlRecord> &rows);
    const QSqlRecord &record(int row) const { return m_rows.at(row); }
    // The row whose column holds value, or -1.
    int find(const QString &column, const QVariant &value) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Column> m_columns;
    QList<QSqlRecord> m_rows;
};

class DefinitionPage : public QWidget
{
    Q_OBJECT
public:
    enum Command { Save = 0x1, NewEntry = 0x2, Change = 0x4, Delete = 0x8, DeleteAll = 0x10, Close = 0x20 };
    Q_DECLARE_FLAGS(CommandSet, Command)
    static constexpr CommandSet AllCommands = CommandSet(0x3f);
    using GridColumn = DefinitionRowsModel::Column;

    // A page without NewEntry keeps "K&aydet" enabled in browse mode (it inserts what the fields show).
    explicit DefinitionPage(Dialogs &dialogs, CommandSet commands = AllCommands, QWidget *parent = nullptr);

    QPushButton *button(Command command) const;
    QTableView *grid() const { return m_grid; }
    DefinitionRowsModel *rowsModel() const { return m_model; }
    bool isNewEntry() const { return m_newEntry; }
    bool hasCurrentRow() const;
    int currentRow() const;
    // The row shown, empty when there is none.
    QSqlRecord currentRecord() const;
    void setCurrentRow(int row);

    // Reloads the grid in browse mode and shows the row with this key; without a key (after a deletion) the
    // page's initial row, else the first row.
    void refresh(const QVariant &key = {});

    // The commands as the buttons run them.
    void save();
    void toggleNewEntry();
    void change();
    void remove();
    void removeAll();

    // A text field of at most maxLength characters; discardQuotes drops a typed double quote.
    static QLineEdit *textField(int maxLength, bool discardQuotes, QWidget *parent = nullptr);

protected:
    virtual DefinitionRules &rules() = 0;
    virtual QList<GridColumn> gridColumns() const = 0;
    virtual void loadRecord(const QSqlRecord &record) = 0;
    virtual void clearFields() = 0;
    // Copies the fields into the controller before "K&aydet" and "&Değiştir".
    virtual void storeFields() = 0;
    virtual QWidget *firstField() const = 0;
    virtual void beginNewEntry() { clearFields(); }
    virtual void focusField(int field);
    virtual void reloadLists() {}
    // The row to show when the page is first shown or after a deletion (the first row when invalid).
    virtual QVariant initialKey() { return {}; }

    // Where the window puts its fields (labels on the left).
    QFormLayout *fieldsLayout() const { return m_fields; }
    Dialogs &dialogs() const { return m_dialogs; }
    QVariant currentKey();

    void showEvent(QShowEvent *event) override;

private:
    void setBrowseMode();
    void showRow(int row);

    Dialogs &m_dialogs;
    CommandSet m_commands;
    bool m_newEntry = false;
    bool m_loading = false;
    DefinitionRowsModel *m_model;
    QTableView *m_grid;
    QFormLayout *m_fields;
    QPushButton *m_save;
    QPushButton *m_newEntryButton;
    QPushButton *m_change;
    QPushButton *m_delete;
    QPushButton *m_deleteAll;
    QPushButton *m_close;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DefinitionPage::CommandSet)

// The modal window around one definition page, or around several pages as tabs.
class DefinitionWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DefinitionWindow(const QString &caption, QWidget *parent = nullptr);

    void addPage(QWidget *page, const QString &tabTitle = {});
    void showPage(QWidget *page);
    QTabWidget *tabs() const { return m_tabs; }

private:
    QTabWidget *m_tabs;
};
