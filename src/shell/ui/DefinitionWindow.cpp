/*
 * Shows a table of definition rows beside the fields of the current row. DefinitionRowsModel holds
 * the loaded QSqlRecords and the grid's columns. DefinitionPage drives it: refresh() reloads the
 * rows through rules() and the derived page's hooks, showRow() copies the selected record into the
 * fields through loadRecord(), and each command button first copies the fields with storeFields(),
 * then calls the controller and refreshes on success. The page is either in browse mode or in
 * new-entry mode (m_newEntry), switched by setBrowseMode() and toggleNewEntry(). m_loading keeps
 * the selection handler from loading records while the model is reset or the row is set in code.
 * DefinitionWindow is the dialog that holds the pages as tabs.
 */
#include "DefinitionWindow.h"

#include "Fields.h"
#include "GridColumns.h"
#include "shell/Dialogs.h"
#include "storage/TDmod.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

void DefinitionRowsModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void DefinitionRowsModel::setRows(const QList<QSqlRecord> &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

// Returns the first matching row. An invalid or null value never matches, so a missing key gives
// -1 instead of hitting a null column.
int DefinitionRowsModel::find(const QString &column, const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).value(column) == value)
            return row;
    }
    return -1;
}

int DefinitionRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DefinitionRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DefinitionRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    // Only the display and edit roles carry the record's value, looked up by column name.
    return m_rows.at(index.row()).value(m_columns.at(index.column()).column);
}

QVariant DefinitionRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and sections past the column list fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_columns.at(section).title;
}

DefinitionPage::DefinitionPage(Dialogs &dialogs, CommandSet commands, QWidget *parent)
    : QWidget(parent)
    , m_dialogs(dialogs)
    , m_commands(commands)
    , m_model(new DefinitionRowsModel(this))
    , m_grid(new QTableView(this))
    , m_fields(new QFormLayout)
    , m_save(new QPushButton(QStringLiteral("K&aydet"), this))
    , m_newEntryButton(new QPushButton(QStringLiteral("&Yeni Ekle"), this))
    , m_change(new QPushButton(QStringLiteral("&Değiştir"), this))
    , m_delete(new QPushButton(QStringLiteral("&Sil"), this))
    , m_deleteAll(new QPushButton(QStringLiteral("Tü&münü Sil"), this))
    , m_close(new QPushButton(QStringLiteral("Kapa&t"), this))
{
    m_grid->setModel(m_model);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    Fields::fitColumns(m_grid);
    // A definition grid has few columns: it stays wide enough to show them whole.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        // The frame on both sides, plus the vertical scroll bar, plus the wider of content and
        // header for each column. With frame 1, bar 16 and columns 80 and 120, the width is 2 + 16
        // + 200 = 218.
        int width = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
        for (int column = 0; column < m_model->columnCount(); ++column)
            width += std::max(static_cast<const QAbstractItemView *>(m_grid)->sizeHintForColumn(column),
                              m_grid->horizontalHeader()->sectionSizeHint(column));
        m_grid->setMinimumWidth(width);
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // While refresh() or showRow() move the selection, m_loading is set and they load
                // the record themselves. Only a row change made by the user loads here.
                if (!m_loading && current.isValid())
                    loadRecord(m_model->record(current.row()));
            });

    auto *fieldsBox = new QWidget(this);
    auto *fieldsColumn = new QVBoxLayout(fieldsBox);
    fieldsColumn->setContentsMargins(0, 0, 0, 0);
    fieldsColumn->addLayout(m_fields);
    fieldsColumn->addStretch();

    auto *top = new QHBoxLayout;
    top->addWidget(m_grid, 2);
    top->addWidget(fieldsBox, 3);

    auto *commandsRow = new QHBoxLayout;
    const QList<QPair<Command, QPushButton *>> buttons{{Save, m_save},           {NewEntry, m_newEntryButton},
                                                       {Change, m_change},       {Delete, m_delete},
                                                       {DeleteAll, m_deleteAll}, {Close, m_close}};
    for (const auto &[command, pushButton] : buttons) {
        // Keeps Enter in a field of the dialog from pressing one of these buttons.
        pushButton->setAutoDefault(false);
        // A command left out of m_commands only hides its button. The button still exists, stays
        // connected and is still returned by button().
        pushButton->setVisible(m_commands.testFlag(command));
        commandsRow->addWidget(pushButton);
    }
    // The stretch goes before the last button, pushing "Kapa&t" to the right end.
    commandsRow->insertStretch(commandsRow->count() - 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(commandsRow);

    connect(m_save, &QPushButton::clicked, this, &DefinitionPage::save);
    connect(m_newEntryButton, &QPushButton::clicked, this, &DefinitionPage::toggleNewEntry);
    connect(m_change, &QPushButton::clicked, this, &DefinitionPage::change);
    connect(m_delete, &QPushButton::clicked, this, &DefinitionPage::remove);
    connect(m_deleteAll, &QPushButton::clicked, this, &DefinitionPage::removeAll);
    connect(m_close, &QPushButton::clicked, this, [this] { window()->close(); });
    // Starts in browse mode. The rows arrive with the first refresh(), called from showEvent().
    setBrowseMode();
}

QPushButton *DefinitionPage::button(Command command) const
{
    switch (command) {
    case Save:
        return m_save;
    case NewEntry:
        return m_newEntryButton;
    case Change:
        return m_change;
    case Delete:
        return m_delete;
    case DeleteAll:
        return m_deleteAll;
    case Close:
        return m_close;
    }
    return nullptr;
}

int DefinitionPage::currentRow() const
{
    const QModelIndex index = m_grid->currentIndex();
    return index.isValid() ? index.row() : -1;
}

bool DefinitionPage::hasCurrentRow() const
{
    return currentRow() >= 0;
}

QSqlRecord DefinitionPage::currentRecord() const
{
    const int row = currentRow();
    return row >= 0 ? m_model->record(row) : QSqlRecord();
}

QVariant DefinitionPage::currentKey()
{
    const int row = currentRow();
    return row >= 0 ? m_model->record(row).value(rules().keyColumn()) : QVariant();
}

void DefinitionPage::setCurrentRow(int row)
{
    // Rows out of range are ignored, so -1 or a row past the end leaves the selection as it is.
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_grid->setCurrentIndex(m_model->index(row, 0));
}

void DefinitionPage::refresh(const QVariant &key)
{
    m_newEntry = false;
    QList<QSqlRecord> rows;
    // On a load failure, the message is shown and rows stays empty, so the grid is emptied.
    try {
        reloadLists();
        rows = rules().rows();
    } catch (const DbError &failure) {
        showDatabaseError(m_dialogs, failure.message());
    }
    m_loading = true;
    m_model->setColumns(gridColumns());
    m_model->setRows(rows);
    m_loading = false;
    // Without a key, initialKey() is looked up. When nothing matches, qMax picks the first row,
    // and an empty grid clears the fields: found -1 with five rows shows row 0, and with no rows
    // it shows none.
    const int found = m_model->find(rules().keyColumn(), key.isValid() ? key : initialKey());
    showRow(rows.isEmpty() ? -1 : qMax(found, 0));
    setBrowseMode();
}

void DefinitionPage::showRow(int row)
{
    if (row < 0) {
        clearFields();
        return;
    }
    // Loads the row even when it already is the grid's current one.
    m_loading = true;
    setCurrentRow(row);
    m_loading = false;
    loadRecord(m_model->record(row));
}

void DefinitionPage::setBrowseMode()
{
    m_newEntry = false;
    const bool hasRows = m_model->rowCount() > 0;
    m_newEntryButton->setText(QStringLiteral("&Yeni Ekle"));
    // "K&aydet" stays enabled in browse mode only for a page without the NewEntry command.
    m_save->setEnabled(!m_commands.testFlag(NewEntry));
    m_grid->setEnabled(true);
    m_change->setEnabled(hasRows);
    m_delete->setEnabled(hasRows);
    m_deleteAll->setEnabled(hasRows);
}

void DefinitionPage::toggleNewEntry()
{
    // A second press is "İptal": refresh() reloads the current row's fields and drops what was
    // typed.
    if (m_newEntry) {
        refresh(currentKey());
        return;
    }
    m_newEntry = true;
    m_newEntryButton->setText(QStringLiteral("İptal"));
    m_save->setEnabled(true);
    // The grid is disabled, so the selection cannot move and overwrite the fields being typed.
    m_grid->setEnabled(false);
    m_change->setEnabled(false);
    m_delete->setEnabled(false);
    m_deleteAll->setEnabled(false);
    beginNewEntry();
    firstField()->setFocus();
}

void DefinitionPage::save()
{
    // The fields are copied into the controller before add() reads them. nullopt means refused,
    // and refusedField() names the field to go to.
    storeFields();
    const std::optional<QVariant> key = rules().add();
    if (!key) {
        focusField(rules().refusedField());
        return;
    }
    refresh(*key);
    m_grid->setFocus();
}

void DefinitionPage::change()
{
    storeFields();
    // The key is read before change(), while the current row still holds the stored values.
    const QVariant key = currentKey();
    if (!rules().change(currentRecord())) {
        focusField(rules().refusedField());
        return;
    }
    refresh(key);
}

void DefinitionPage::remove()
{
    // After a deletion, refresh() gets no key, so the initialKey() row or the first row is shown.
    if (rules().remove(currentRecord()))
        refresh();
}

void DefinitionPage::removeAll()
{
    if (rules().removeAll())
        refresh();
}

void DefinitionPage::focusField(int)
{
    // The default ignores the field id and goes to the first field.
    firstField()->setFocus();
}

void DefinitionPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a show the program asks for reloads, not one from the window system such as restoring a
    // minimised window. The row shown before is kept by its key.
    if (!event->spontaneous())
        refresh(hasCurrentRow() ? currentKey() : QVariant());
}

QLineEdit *DefinitionPage::textField(int maxLength, bool discardQuotes, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    if (discardQuotes)
        Fields::discardDoubleQuotes(edit);
    return edit;
}

DefinitionWindow::DefinitionWindow(const QString &caption, QWidget *parent)
    : QDialog(parent)
    , m_tabs(new QTabWidget(this))
{
    setWindowTitle(caption);
    // With a single page, the tab bar stays hidden.
    m_tabs->setTabBarAutoHide(true);
    m_tabs->setDocumentMode(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
}

void DefinitionWindow::addPage(QWidget *page, const QString &tabTitle)
{
    m_tabs->addTab(page, tabTitle);
}

void DefinitionWindow::showPage(QWidget *page)
{
    m_tabs->setCurrentWidget(page);
}
