#pragma once

#include "shell/NamedCode.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QItemSelectionModel>
#include <QList>
#include <QStringList>
#include <QTableView>
#include <QVariantList>
#include <functional>
#include <optional>

class QDate;
class QProgressBar;
class Session;

// Small pieces the personnel and plan windows share.

// A drop-down list of names, each with its code. It starts with no choice; Backspace, Space and Delete clear
// the choice again.
class ChoiceBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ChoiceBox(QWidget *parent = nullptr);

    // Replaces the entries; the choice is cleared.
    void setEntries(const QList<std::pair<int, QString>> &entries);
    void setEntries(const QList<NamedCode> &entries);
    void setNames(const QStringList &names); // entries without codes
    int code() const;                        // 0 without a choice
    void setCode(int code);                  // 0 or an unknown code clears
    QString name() const;                    // empty without a choice
    void setName(const QString &name);       // an unknown name clears
    void clearChoice() { setCurrentIndex(-1); }

    // The same for a plain drop-down that keeps its choice (the holiday and period windows' lists): fills it
    // with the names, each keeping its code, and shows the entry of a code (none for an unknown code).
    static void fill(QComboBox *box, const QList<NamedCode> &choices);
    static void select(QComboBox *box, int code);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// A read-only grid of rows. Dates show in the model's date format, amounts (doubles) as money with zero
// blank, numbers right-aligned.
class RowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit RowsModel(const QStringList &headers = {}, QObject *parent = nullptr);

    void setDateFormat(const QString &format) { m_dateFormat = format; }
    void setRows(const QList<QVariantList> &rows, const QStringList &headers = {});
    const QList<QVariantList> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList m_headers;
    QList<QVariantList> m_rows;
    QString m_dateFormat = QStringLiteral("dd.MM.yyyy");
};

namespace WindowKit {

// Gives a widget or action the object name that tests find it by, and returns it.
template <typename Object> Object *named(Object *object, const char *name)
{
    object->setObjectName(QLatin1String(name));
    return object;
}

// The date form of the plan grids: "dd mmmm yyyy dddd" in Turkish.
inline const QString LongDate = QStringLiteral("dd MMMM yyyy dddd");

// A grid over a model: whole rows selected, one at a time, no editing.
QTableView *gridView(QAbstractItemModel *model, QWidget *parent);
// Calls back whenever the grid's selected row changes, by keys or by the mouse. (A mouse press makes the row
// current before it selects it, so the current-row signal alone comes while currentRow() is still -1.)
template <typename Receiver> void onRowChosen(QTableView *grid, Receiver *receiver, void (Receiver::*slot)())
{
    QObject::connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, receiver, slot);
}
// The selected row of a grid, -1 without one.
int currentRow(const QTableView *grid);
void selectRow(QTableView *grid, int row);

// Money as "#,##0.00" in Turkish, blank for zero.
QString money(double value);

// Runs a command; a database error reaches the user as the client's message.
bool guarded(const Session &session, const std::function<void()> &command);

// A window following a long run that reports each row or day it does: a bar moved, a list grown or a line
// logged lays out and paints at once, and over thousands of reports painting would take longer than the run.
// The window shows the run's state when due() says so, at most every 50 ms (letting its event loop paint and
// take a stop request), and once more when the run has ended.
class PaintPace
{
public:
    PaintPace() { m_sincePaint.start(); }
    // Whether a paint is due now; true starts the next wait.
    bool due();

private:
    QElapsedTimer m_sincePaint;
};

// A bar that follows a run's count of rows done at that pace: report() keeps the count and moves the bar
// when a paint is due; finish(), or the end of the bar's scope, shows the last count reported.
class PacedBar
{
public:
    explicit PacedBar(QProgressBar *bar, QEventLoop::ProcessEventsFlags events = QEventLoop::AllEvents)
        : m_bar(bar)
        , m_events(events)
    {}
    ~PacedBar() { finish(); }
    PacedBar(const PacedBar &) = delete;
    PacedBar &operator=(const PacedBar &) = delete;

    void report(int done);
    void report(int done, int total); // the total becomes the bar's maximum (at least 1)
    void finish() { show(); }

private:
    void show();

    QProgressBar *m_bar;
    QEventLoop::ProcessEventsFlags m_events;
    PaintPace m_pace;
    std::optional<int> m_done;
    std::optional<int> m_total;
};

} // namespace WindowKit
