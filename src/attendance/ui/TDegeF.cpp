/*
 * Builds the "Puantaj Bilgileri" dialog, which lists daily attendance rows through an
 * AttendanceReview and offers a report, an export, an explanation and a calendar for them. The
 * three tab pages (options, organisation filters, order) are read together by filter(), and a
 * change to any of their controls calls reload. Reload asks the review for rows, keeps them in
 * m_rows and gives their values to the grid model. Because m_rows and the grid rows share one
 * index, the explain, calendar and timeline actions turn the grid's current row back into the card
 * and date of the matching ReviewRow. The review's fields must load before the first reload; if
 * that load fails, the constructor returns before connecting any change signal, and the grid stays
 * empty.
 */
#include "TDegeF.h"

#include "attendance/AttendanceReport.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"
#include "widgets/DayViews.h"
#include "widgets/GridExport.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/TPerSecF.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The grid's date form: "dd mmm yyyy ddd".
const QString GridDate = QStringLiteral("dd MMM yyyy ddd");

// Runs a modal, read-only text window with one close button. exec blocks until the window is
// closed, and the dialog lives on the stack, so it is gone when the function returns.
void showText(QWidget *parent, const QString &title, const QString &text)
{
    QDialog window(parent);
    window.setWindowTitle(title);
    auto *box = new QPlainTextEdit(text, &window);
    box->setReadOnly(true);
    auto *close = new QPushButton(QStringLiteral("Kapa&t"), &window);
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::accept);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(close, 0, Qt::AlignRight);
    window.resize(720, 480);
    window.exec();
}

} // namespace

TDegeF::TDegeF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_review(session.dmod())
{
    setWindowTitle(QStringLiteral("Puantaj Bilgileri"));
    auto *pages = new QTabWidget(this);
    pages->addTab(buildOptionsPage(pages), QStringLiteral("Seçenekler"));
    // The bar sits on the tab widget as its own page and offers six organisation lists. The
    // captions of the group and department lists are replaced just below.
    m_orgFilter = new OrgFilterBar(m_session, {}, pages, 1,
                                   {OrgList::Group, OrgList::Department, OrgList::Company, OrgList::Service,
                                    OrgList::Job, OrgList::Status});
    m_orgFilter->setObjectName(QStringLiteral("orgFilter"));
    m_orgFilter->setFlat(true);
    m_orgFilter->setCaption(OrgList::Group, QStringLiteral("Grubu"));
    m_orgFilter->setCaption(OrgList::Department, QStringLiteral("Bölümü"));
    pages->addTab(m_orgFilter, QStringLiteral("Filitreler"));
    pages->addTab(buildOrderPage(pages), QStringLiteral("Sıralama"));

    m_model = new RowsModel({}, this);
    m_model->setDateFormat(GridDate);
    m_grid = WindowKit::gridView(m_model, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    connect(m_grid, &QTableView::doubleClicked, this, &TDegeF::explainSelected);
    QHBoxLayout *buttons = buildButtons();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(m_grid, 1);
    // The timeline panel asks for the card and date of a grid row. A row outside m_rows, including
    // -1 for no selection, gets an empty pair, so the panel never indexes past the list.
    DayTimelinePanel::followGrid(m_session, m_grid, layout, [this](int row) {
        return row < 0 || row >= m_rows.size() ? std::pair<QString, QDate>()
                                               : std::pair(m_rows.at(row).card, m_rows.at(row).date);
    });
    layout->addLayout(buttons);
    resize(1000, 720);

    // If the review cannot load its fields, the error has already been shown by guarded. The
    // window then opens with no headers and no rows, and no filter control is connected to reload.
    if (!WindowKit::guarded(m_session, [this] { m_review.loadFields(); }))
        return;
    m_model->setRows({}, m_review.headers());
    reload();
    // The change signals are connected only after the first reload. As a result, the initial card
    // text and dates set while the pages were built do not each start a query.
    for (QLineEdit *edit : {m_cardEdit, m_nameEdit, m_surnameEdit})
        connect(edit, &QLineEdit::textChanged, this, &TDegeF::reload);
    for (QDateEdit *edit : {m_firstDate, m_lastDate})
        connect(edit, &QDateEdit::dateChanged, this, &TDegeF::reload);
    connect(m_deviationBox, &QComboBox::currentIndexChanged, this, &TDegeF::reload);
    connect(m_orgFilter, &OrgFilterBar::changed, this, &TDegeF::reload);
    connect(m_orderButtons, &QButtonGroup::idClicked, this, &TDegeF::reload);
}

QWidget *TDegeF::buildOptionsPage(QWidget *parent)
{
    auto *options = new QWidget(parent);
    m_cardEdit = new QLineEdit(options);
    m_cardEdit->setObjectName(QStringLiteral("cardEdit"));
    // Five digit positions, starting as 00000 until a card is typed or picked.
    m_cardEdit->setInputMask(QStringLiteral("!99999;0"));
    m_cardEdit->setText(QStringLiteral("00000"));
    auto *pick = new QPushButton(QStringLiteral("..."), options);
    pick->setObjectName(QStringLiteral("pickButton"));
    pick->setFixedWidth(28);
    // pickInto writes the chosen card into the field. Its textChanged signal then reloads the grid
    // with the new card.
    connect(pick, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, m_cardEdit); });
    m_nameEdit = new QLineEdit(options);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->setMaxLength(15);
    m_surnameEdit = new QLineEdit(options);
    m_surnameEdit->setObjectName(QStringLiteral("surnameEdit"));
    m_surnameEdit->setMaxLength(20);
    m_firstDate = Fields::dateEdit(options);
    m_firstDate->setObjectName(QStringLiteral("firstDate"));
    m_lastDate = Fields::dateEdit(options);
    m_lastDate->setObjectName(QStringLiteral("lastDate"));
    m_deviationBox = new QComboBox(options);
    m_deviationBox->setObjectName(QStringLiteral("deviationBox"));
    // The position of each name in this list is the index that filter() casts to ReviewDeviation,
    // so the order must follow that enum.
    m_deviationBox->addItems(AttendanceReview::deviationNames());
    auto *cardRow = new QHBoxLayout;
    cardRow->addWidget(m_cardEdit);
    cardRow->addWidget(pick);
    auto *optionForm = new QFormLayout(options);
    optionForm->addRow(QStringLiteral("Kart Numarası"), cardRow);
    optionForm->addRow(QStringLiteral("Adı"), m_nameEdit);
    optionForm->addRow(QStringLiteral("Soyadı"), m_surnameEdit);
    optionForm->addRow(QStringLiteral("Başlangıç Tarihi"), m_firstDate);
    optionForm->addRow(QStringLiteral("Bitiş Tarihi"), m_lastDate);
    optionForm->addRow(QStringLiteral("Durum"), m_deviationBox);
    return options;
}

QWidget *TDegeF::buildOrderPage(QWidget *parent)
{
    auto *orders = new QWidget(parent);
    auto *orderLayout = new QVBoxLayout(orders);
    // Each button's id is its index in orderNames, and that id is cast to ReviewOrder. The first
    // button starts checked, so checkedId is 0 before any click.
    m_orderButtons = new QButtonGroup(this);
    m_orderButtons->setObjectName(QStringLiteral("orderButtons"));
    const QStringList orderNames = AttendanceReview::orderNames();
    for (int i = 0; i < orderNames.size(); ++i) {
        auto *button = new QRadioButton(orderNames.at(i), orders);
        button->setChecked(i == 0);
        m_orderButtons->addButton(button, i);
        orderLayout->addWidget(button);
    }
    orderLayout->addStretch();
    return orders;
}

QHBoxLayout *TDegeF::buildButtons()
{
    const auto button = [this](const QString &text, const char *name) {
        return WindowKit::named(new QPushButton(text, this), name);
    };
    QPushButton *report = button(QStringLiteral("&Rapor"), "reportButton");
    connect(report, &QPushButton::clicked, this, &TDegeF::printList);
    // F2 opens the same preview as the "&Rapor" button.
    auto *reportKey = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(reportKey, &QShortcut::activated, this, &TDegeF::printList);
    QPushButton *exportButton = button(QStringLiteral("&Aktar"), "exportButton");
    // The export needs the RAPOR right. It writes the whole grid model, not just the selection,
    // and offers "Bilgi.xls" as the file name.
    connect(exportButton, &QPushButton::clicked, this, [this] {
        if (CheckRight(m_session, QStringLiteral("RAPOR")))
            GridExport::run(m_session, this, GridExport::tableOf(*m_model), QStringLiteral("Bilgi.xls"));
    });
    QPushButton *explain = button(QStringLiteral("Açıklama"), "explainButton");
    connect(explain, &QPushButton::clicked, this, &TDegeF::explainSelected);
    QPushButton *calendar = button(QStringLiteral("Ta&kvim"), "calendarButton");
    connect(calendar, &QPushButton::clicked, this, &TDegeF::calendarOfSelected);
    QPushButton *close = button(QStringLiteral("Kapa&t"), "closeButton");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(report);
    buttons->addWidget(exportButton);
    buttons->addWidget(explain);
    buttons->addWidget(calendar);
    buttons->addStretch();
    buttons->addWidget(close);
    return buttons;
}

ReviewFilter TDegeF::filter() const
{
    ReviewFilter filter;
    filter.first = m_firstDate->date();
    filter.last = m_lastDate->date();
    filter.card = m_cardEdit->text();
    filter.firstName = m_nameEdit->text();
    filter.surname = m_surnameEdit->text();
    filter.deviation = ReviewDeviation(qMax(0, m_deviationBox->currentIndex()));
    // fill writes the chosen organisation entries into filter.organisation.
    m_orgFilter->fill(filter.organisation);
    filter.order = ReviewOrder(qMax(0, m_orderButtons->checkedId()));
    return filter;
}

// The query runs inside guarded, so a database error is shown rather than thrown. m_rows is
// assigned only after rows() returns, so after a failure both m_rows and the model keep the
// previous list and stay in step.
void TDegeF::reload()
{
    WindowKit::guarded(m_session, [this] {
        m_rows = m_review.rows(filter());
        QList<QVariantList> values;
        values.reserve(m_rows.size());
        for (const ReviewRow &row : std::as_const(m_rows))
            values << row.values;
        m_model->setRows(values, m_review.headers());
        // Selecting the first row gives the timeline, explain and calendar actions a current row
        // right away.
        if (!m_rows.isEmpty())
            WindowKit::selectRow(m_grid, 0);
    });
}

void TDegeF::printList()
{
    // The preview needs the RAPOR right. It builds its request from the current filter rather than
    // from m_rows, so the query runs again inside the report.
    if (CheckRight(m_session, QStringLiteral("RAPOR")))
        TRPreviewF::run(m_session, AttendanceReport::SourceName, AttendanceReport::request(filter()), true,
                        this);
}

void TDegeF::explainSelected()
{
    // The range check comes before the right check, so a click with no valid row asks for no
    // right. The PUANTAJ right is checked only when a row is chosen.
    const int row = WindowKit::currentRow(m_grid);
    if (row < 0 || row >= m_rows.size())
        return;
    // The explanation shows how the computation reads the person's records, as the command line does.
    if (!CheckRight(m_session, QStringLiteral("PUANTAJ")))
        return;
    const ReviewRow &chosen = m_rows.at(row);
    QString text;
    // The text window opens only if the explanation was read without a database error.
    if (WindowKit::guarded(m_session, [&] { text = m_review.explanation(chosen.card, chosen.date); }))
        showText(this, QStringLiteral("Açıklama"), text);
}

void TDegeF::calendarOfSelected()
{
    // Unlike explain, the calendar needs no right check here; an out-of-range row does nothing.
    const int row = WindowKit::currentRow(m_grid);
    if (row >= 0 && row < m_rows.size())
        DayViews::showMonthCalendar(m_session, this, m_rows.at(row).card, m_rows.at(row).date);
}

namespace {

// A static registration binds Commands::AttendanceReview to an opener. Each call builds a new
// modal dialog on the stack and destroys it once closed.
const WindowRegistration registration(Commands::AttendanceReview, [](Session &session, QWidget *parent) {
    TDegeF window(session, parent);
    window.exec();
});

} // namespace
