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

    auto *options = new QWidget(pages);
    cardEdit = new QLineEdit(options);
    cardEdit->setInputMask(QStringLiteral("!99999;0"));
    cardEdit->setText(QStringLiteral("00000"));
    auto *pick = new QPushButton(QStringLiteral("..."), options);
    pick->setFixedWidth(28);
    connect(pick, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, cardEdit); });
    nameEdit = new QLineEdit(options);
    nameEdit->setMaxLength(15);
    surnameEdit = new QLineEdit(options);
    surnameEdit->setMaxLength(20);
    firstDate = Fields::dateEdit(options);
    lastDate = Fields::dateEdit(options);
    deviationBox = new QComboBox(options);
    deviationBox->addItems(AttendanceReview::deviationNames());
    auto *cardRow = new QHBoxLayout;
    cardRow->addWidget(cardEdit);
    cardRow->addWidget(pick);
    auto *optionForm = new QFormLayout(options);
    optionForm->addRow(QStringLiteral("Kart Numarası"), cardRow);
    optionForm->addRow(QStringLiteral("Adı"), nameEdit);
    optionForm->addRow(QStringLiteral("Soyadı"), surnameEdit);
    optionForm->addRow(QStringLiteral("Başlangıç Tarihi"), firstDate);
    optionForm->addRow(QStringLiteral("Bitiş Tarihi"), lastDate);
    optionForm->addRow(QStringLiteral("Durum"), deviationBox);
    pages->addTab(options, QStringLiteral("Seçenekler"));

    orgFilter = new OrgFilterBar(m_session, {}, pages, 1,
                                 {OrgList::Group, OrgList::Department, OrgList::Company, OrgList::Service,
                                  OrgList::Job, OrgList::Status});
    orgFilter->setFlat(true);
    orgFilter->setCaption(OrgList::Group, QStringLiteral("Grubu"));
    orgFilter->setCaption(OrgList::Department, QStringLiteral("Bölümü"));
    pages->addTab(orgFilter, QStringLiteral("Filitreler"));

    auto *orders = new QWidget(pages);
    auto *orderLayout = new QVBoxLayout(orders);
    orderButtons = new QButtonGroup(this);
    const QStringList orderNames = AttendanceReview::orderNames();
    for (int i = 0; i < orderNames.size(); ++i) {
        auto *button = new QRadioButton(orderNames.at(i), orders);
        button->setChecked(i == 0);
        orderButtons->addButton(button, i);
        orderLayout->addWidget(button);
    }
    orderLayout->addStretch();
    pages->addTab(orders, QStringLiteral("Sıralama"));

    m_model = new RowsModel({}, this);
    m_model->setDateFormat(GridDate);
    grid = WindowKit::gridView(m_model, this);
    connect(grid, &QTableView::doubleClicked, this, &TDegeF::explainSelected);

    reportButton = new QPushButton(QStringLiteral("&Rapor"), this);
    connect(reportButton, &QPushButton::clicked, this, &TDegeF::printList);
    auto *reportKey = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(reportKey, &QShortcut::activated, this, &TDegeF::printList);
    exportButton = new QPushButton(QStringLiteral("&Aktar"), this);
    connect(exportButton, &QPushButton::clicked, this, [this] {
        if (CheckRight(m_session, QStringLiteral("RAPOR")))
            GridExport::run(m_session, this, GridExport::tableOf(*m_model), QStringLiteral("Bilgi.xls"));
    });
    explainButton = new QPushButton(QStringLiteral("Açıklama"), this);
    connect(explainButton, &QPushButton::clicked, this, &TDegeF::explainSelected);
    calendarButton = new QPushButton(QStringLiteral("Ta&kvim"), this);
    connect(calendarButton, &QPushButton::clicked, this, &TDegeF::calendarOfSelected);
    closeButton = new QPushButton(QStringLiteral("Kapa&t"), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(reportButton);
    buttons->addWidget(exportButton);
    buttons->addWidget(explainButton);
    buttons->addWidget(calendarButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(grid, 1);
    bool timeline = false;
    WindowKit::guarded(m_session, [&] { timeline = HasRight(m_session, QStringLiteral("PUANTAJ")); });
    if (timeline) {
        dayPanel = new DayTimelinePanel(session, this);
        layout->addWidget(dayPanel);
        connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TDegeF::showSelectedDay);
    }
    layout->addLayout(buttons);
    resize(1000, 720);

    if (!WindowKit::guarded(m_session, [this] { m_review.loadFields(); }))
        return;
    m_model->setRows({}, m_review.headers());
    reload();
    for (QLineEdit *edit : {cardEdit, nameEdit, surnameEdit})
        connect(edit, &QLineEdit::textChanged, this, &TDegeF::reload);
    for (QDateEdit *edit : {firstDate, lastDate})
        connect(edit, &QDateEdit::dateChanged, this, &TDegeF::reload);
    connect(deviationBox, &QComboBox::currentIndexChanged, this, &TDegeF::reload);
    connect(orgFilter, &OrgFilterBar::changed, this, &TDegeF::reload);
    connect(orderButtons, &QButtonGroup::idClicked, this, &TDegeF::reload);
}

ReviewFilter TDegeF::filter() const
{
    ReviewFilter filter;
    filter.first = firstDate->date();
    filter.last = lastDate->date();
    filter.card = cardEdit->text();
    filter.firstName = nameEdit->text();
    filter.surname = surnameEdit->text();
    filter.deviation = ReviewDeviation(qMax(0, deviationBox->currentIndex()));
    orgFilter->fill(filter.organisation);
    filter.order = ReviewOrder(qMax(0, orderButtons->checkedId()));
    return filter;
}

void TDegeF::reload()
{
    WindowKit::guarded(m_session, [this] {
        m_rows = m_review.rows(filter());
        QList<QVariantList> values;
        values.reserve(m_rows.size());
        for (const ReviewRow &row : std::as_const(m_rows))
            values << row.values;
        m_model->setRows(values, m_review.headers());
        if (!m_rows.isEmpty())
            WindowKit::selectRow(grid, 0);
    });
}

void TDegeF::printList()
{
    if (CheckRight(m_session, QStringLiteral("RAPOR")))
        TRPreviewF::run(m_session, AttendanceReport::SourceName, AttendanceReport::request(filter()), true,
                        this);
}

void TDegeF::explainSelected()
{
    const int row = WindowKit::currentRow(grid);
    if (row < 0 || row >= m_rows.size())
        return;
    // The explanation shows how the computation reads the person's records, as the command line does.
    if (!CheckRight(m_session, QStringLiteral("PUANTAJ")))
        return;
    const ReviewRow &chosen = m_rows.at(row);
    QString text;
    if (WindowKit::guarded(m_session, [&] { text = m_review.explanation(chosen.card, chosen.date); }))
        showText(this, QStringLiteral("Açıklama"), text);
}

void TDegeF::showSelectedDay()
{
    const int row = WindowKit::currentRow(grid);
    if (row < 0 || row >= m_rows.size())
        dayPanel->showDay(QString(), QDate());
    else
        dayPanel->showDay(m_rows.at(row).card, m_rows.at(row).date);
}

void TDegeF::calendarOfSelected()
{
    const int row = WindowKit::currentRow(grid);
    if (row >= 0 && row < m_rows.size())
        DayViews::showMonthCalendar(m_session, this, m_rows.at(row).card, m_rows.at(row).date);
}

namespace {

const WindowRegistration registration(Commands::AttendanceReview, [](Session &session, QWidget *parent) {
    TDegeF window(session, parent);
    window.exec();
});

} // namespace
