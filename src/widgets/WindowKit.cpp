/*
 * Shared pieces for the windows. ChoiceBox is a combo box of named codes where code 0 and an empty
 * name mean no choice. RowsModel is a read-only table over plain QVariant rows that formats dates
 * and amounts for display. The WindowKit helpers build the standard single-row grid, read and set
 * its selected row, format money, turn database errors into messages and pace progress-bar
 * repaints. Grids from gridView over a RowsModel are read back through currentRow and the model's
 * rows.
 */
#include "WindowKit.h"

#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/GridColumns.h"
#include "storage/TDmod.h"

#include <QCoreApplication>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QTableView>

ChoiceBox::ChoiceBox(QWidget *parent)
    : QComboBox(parent)
{
    // The box starts with no entry current, so code() reads 0 until the user chooses.
    setEditable(false);
    setCurrentIndex(-1);
}

void ChoiceBox::setEntries(const QList<std::pair<int, QString>> &entries)
{
    clear();
    for (const auto &[code, name] : entries)
        addItem(name, code);
    // Refilling clears the choice, so a code from the previous list never stays selected.
    setCurrentIndex(-1);
}

void ChoiceBox::fill(QComboBox *box, const QList<NamedCode> &choices)
{
    // fill and select work on any QComboBox. fill does not reset the index, so the box's own
    // default current item stays.
    box->clear();
    for (const NamedCode &choice : choices)
        box->addItem(choice.name, choice.code);
}

void ChoiceBox::select(QComboBox *box, int code)
{
    // An unknown code makes findData return -1, which clears the selection.
    box->setCurrentIndex(box->findData(code));
}

void ChoiceBox::setEntries(const QList<NamedCode> &entries)
{
    clear();
    for (const NamedCode &entry : entries)
        addItem(entry.name, entry.code);
    setCurrentIndex(-1);
}

void ChoiceBox::setNames(const QStringList &names)
{
    clear();
    addItems(names);
    setCurrentIndex(-1);
}

int ChoiceBox::code() const
{
    // 0 stands for nothing chosen.
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

void ChoiceBox::setCode(int code)
{
    // Both 0 and a code not in the list clear the choice.
    setCurrentIndex(code == 0 ? -1 : findData(code));
}

QString ChoiceBox::name() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void ChoiceBox::setName(const QString &name)
{
    setCurrentIndex(name.isEmpty() ? -1 : findText(name));
}

void ChoiceBox::keyPressEvent(QKeyEvent *event)
{
    // These three keys clear the choice instead of doing their usual combo-box action. The event
    // is accepted so it goes no further.
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Space ||
        event->key() == Qt::Key_Delete) {
        clearChoice();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

RowsModel::RowsModel(const QStringList &headers, QObject *parent)
    : QAbstractTableModel(parent)
    , m_headers(headers)
{}

void RowsModel::setRows(const QList<QVariantList> &rows, const QStringList &headers)
{
    // Resetting the model drops the view's current index and selection.
    beginResetModel();
    m_rows = rows;
    // Passing no headers keeps the current columns.
    if (!headers.isEmpty())
        m_headers = headers;
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int RowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    // Columns past the end of a short row give an invalid QVariant, which shows as an empty cell.
    const QVariant value = m_rows.at(index.row()).value(index.column());
    const int type = value.typeId();
    // Int, LongLong and Double values are right-aligned; other types get the view's default.
    const bool number = type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong;
    if (role == Qt::TextAlignmentRole)
        return number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    if (type == QMetaType::QDate)
        return Fields::turkish().toString(value.toDate(), m_dateFormat);
    // Doubles are shown as money with two decimals, and a zero shows blank.
    if (type == QMetaType::Double)
        return WindowKit::money(value.toDouble());
    return value;
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

namespace WindowKit {

QTableView *gridView(QAbstractItemModel *model, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setAlternatingRowColors(true);
    Fields::fitColumns(grid);
    return grid;
}

int currentRow(const QTableView *grid)
{
    const QModelIndex index = grid->currentIndex();
    // The current index alone is not enough: it can sit on a row that is not selected, and that
    // case gives -1.
    return index.isValid() && grid->selectionModel()->isRowSelected(index.row(), {}) ? index.row() : -1;
}

void selectRow(QTableView *grid, int row)
{
    // Rows out of range, including -1 on an empty grid, are ignored.
    if (row < 0 || row >= grid->model()->rowCount())
        return;
    grid->selectRow(row);
    grid->scrollTo(grid->model()->index(row, 0));
}

QString money(double value)
{
    // Values within qFuzzyIsNull's tolerance of zero give an empty string, so zero amounts leave
    // cells blank.
    if (qFuzzyIsNull(value))
        return {};
    return Fields::turkish().toString(value, 'f', 2);
}

bool guarded(const Session &session, const std::function<void()> &command)
{
    try {
        // Only DbError is caught; any other exception passes out of guarded to the caller.
        command();
        return true;
    } catch (const DbError &error) {
        session.dialogs().error(QStringLiteral("Veri Tabanı Hatası"), error.message());
        return false;
    }
}

bool PaintPace::due()
{
    // This is true at most once per 50 ms of m_sincePaint; earlier calls return false.
    if (m_sincePaint.elapsed() < 50)
        return false;
    m_sincePaint.restart();
    return true;
}

void PacedBar::report(int done)
{
    m_done = done;
    if (m_pace.due()) {
        show();
        // Events are processed only on paced reports, so a long loop repaints the bar about 20
        // times a second instead of on every step.
        QCoreApplication::processEvents(m_events);
    }
}

void PacedBar::report(int done, int total)
{
    m_total = total;
    report(done);
}

void PacedBar::show()
{
    // qMax keeps the maximum at 1 or more, even for a zero total.
    if (m_total)
        m_bar->setMaximum(qMax(1, *m_total));
    // Only a value already reported is applied; before that, the bar keeps its own value.
    if (m_done)
        m_bar->setValue(*m_done);
}

} // namespace WindowKit
