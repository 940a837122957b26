/*
 * Builds the controls that the report settings dialogs share and hands them back for the caller to
 * place. Each function creates its widgets with the given parent, gives them object names and
 * connects their buttons to lambdas. It returns a widget or a layout that the caller must add
 * itself, and nothing is kept between calls.
 */
#include "ReportSettings.h"

#include "shell/ui/Fields.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/TPerSecF.h"

#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ReportWindow {

QLineEdit *cardField(Session &session, QWidget *parent, QGridLayout *grid, int row, int column,
                     const QString &caption, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // At most five characters; TAvansRAF adds a five-digit input mask on top of this.
    edit->setMaxLength(5);
    auto *pick = new QPushButton(QStringLiteral("..."), parent);
    pick->setObjectName(QLatin1String(name) + QStringLiteral("Pick"));
    pick->setToolTip(QStringLiteral("Personel Seçimi"));
    pick->setFixedWidth(28);
    // The lambda keeps a reference to the session, so the session must outlive the parent; the
    // connection ends when the parent is destroyed.
    QObject::connect(pick, &QPushButton::clicked, parent,
                     [&session, edit] { TPerSecF::pickInto(session, edit); });
    auto *box = new QHBoxLayout;
    box->setSpacing(2);
    box->addWidget(edit);
    box->addWidget(pick);
    auto *label = new QLabel(caption, parent);
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    // Label and field take two grid columns, so a second field on the same row starts at column +
    // 2.
    grid->addLayout(box, row, column + 1);
    return edit;
}

DateRange dateRange(QWidget *parent)
{
    const QDate today = QDate::currentDate();
    DateRange range;
    range.start = Fields::dateEdit(parent, QDate(today.year(), today.month(), 1));
    range.start->setObjectName(QStringLiteral("startDate"));
    // The range runs from the first to the last day of the current month; daysInMonth gives 29 for
    // a leap-year February.
    range.end = Fields::dateEdit(parent, QDate(today.year(), today.month(), today.daysInMonth()));
    range.end->setObjectName(QStringLiteral("endDate"));
    range.layout = new QGridLayout;
    const std::pair<const char *, QDateEdit *> fields[] = {{"Başlangıç Tarihi", range.start},
                                                           {"Bitiş Tarihi", range.end}};
    int column = 0;
    // Labels land in columns 0 and 2 and their edits in columns 1 and 3.
    for (const auto &[caption, edit] : fields) {
        auto *label = new QLabel(QString::fromUtf8(caption), parent);
        label->setBuddy(edit);
        range.layout->addWidget(label, 0, column++);
        range.layout->addWidget(edit, 0, column++);
    }
    return range;
}

OrgFilterBar *listFilter(Session &session, QWidget *parent)
{
    const std::pair<OrgList, const char *> captions[] = {
        {OrgList::Group, "Grubu"},     {OrgList::Department, "Bölümü"}, {OrgList::Job, "Görevi"},
        {OrgList::Service, "Servisi"}, {OrgList::Status, "Durum"},      {OrgList::Company, "Firma"}};
    QList<OrgList> order;
    // The order list is taken from the same table as the captions, so the two stay in step.
    for (const auto &caption : captions)
        order << caption.first;
    auto *lists = new OrgFilterBar(session, QString(), parent, 2, order);
    for (const auto &[list, caption] : captions)
        lists->setCaption(list, QString::fromUtf8(caption));
    return lists;
}

QHBoxLayout *commandRow(QDialog *dialog, const std::function<void(bool preview)> &run,
                        const QList<QPushButton *> &extra)
{
    const auto button = [dialog](const char *caption, const char *name) {
        auto *b = new QPushButton(QString::fromUtf8(caption), dialog);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    QPushButton *preview = button("Önizleme", "previewButton");
    QPushButton *print = button("Yazdır", "printButton");
    QPushButton *close = button("Kapat", "closeButton");
    // run is captured by value, so the buttons keep their own copy of the function after
    // commandRow returns.
    QObject::connect(preview, &QPushButton::clicked, dialog, [run] { run(true); });
    QObject::connect(print, &QPushButton::clicked, dialog, [run] { run(false); });
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addWidget(preview);
    row->addWidget(print);
    for (QPushButton *b : extra)
        row->addWidget(b);
    // The stretch pushes the close button to the right edge, after any extra buttons.
    row->addStretch();
    row->addWidget(close);
    return row;
}

} // namespace ReportWindow
