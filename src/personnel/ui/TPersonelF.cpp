/*
 * Runs the personnel window: a list page with search, ordering, filter and read-only details, and
 * four pages (punches, leave, extras, info) that each show the chosen person over a date range
 * from their own PeriodBar. reload fills the list from PersonnelRegister and selects a row;
 * personChanged then loads that person, resets every PeriodBar to the group's pay periods, fills
 * the details and loads only the visible page. Switching tabs or pressing a bar's show button
 * loads that page again. Each record page keeps its fetched records in grid row order, and delete
 * and change index those lists by the grid's current row.
 */
#include "TPersonelF.h"

#include "PersonFields.h"
#include "TFilitreF.h"
#include "TPerEkDuzF.h"
#include "personnel/PersonReports.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/DayViews.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using PersonFields::Kind;
using PersonPages::AttendanceDays;
using PersonPages::ExtraRecord;
using PersonPages::LeaveRecord;
using PersonPages::PayPeriod;
using PersonPages::PunchRecord;
using PersonPages::Table;
using WindowKit::named;

namespace {

// Must match the order of the addTab calls in the constructor, because loadCurrentPage switches on
// m_pages->currentIndex() with these values.
enum PageIndex { ListPage, PunchPage, LeavePage, ExtrasPage, InfoPage };

// The window is made once and shown again and again, so the filter and the list position last for the run.
const WindowRegistration registration(Commands::Personnel, [](Session &session, QWidget *parent) {
    // The QPointer goes null if the window is destroyed with its parent, and the next run then
    // builds a new window instead of using a dangling pointer.
    static QPointer<TPersonelF> window;
    if (!window)
        window = new TPersonelF(session, parent);
    // Reloading with the current card picks up changes made elsewhere since the last showing while
    // keeping the same person selected.
    window->reload(window->currentCard());
    window->exec();
});

} // namespace

// A period combo plus editable from/to dates. Choosing a period copies its bounds into the dates,
// and showRequested asks the owner to reload with them.
PeriodBar::PeriodBar(QWidget *parent)
    : QWidget(parent)
{
    m_periodBox = new QComboBox(this);
    m_periodBox->setObjectName(QStringLiteral("periodBox"));
    m_periodBox->setMinimumWidth(180);
    m_fromEdit = Fields::dateEdit(this);
    m_fromEdit->setObjectName(QStringLiteral("fromEdit"));
    m_toEdit = Fields::dateEdit(this);
    m_toEdit->setObjectName(QStringLiteral("toEdit"));
    auto *showButton = new QPushButton(QStringLiteral("Seçili Tarihi Göster"), this);
    showButton->setObjectName(QStringLiteral("showButton"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Dönem Adı"), this));
    layout->addWidget(m_periodBox);
    layout->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), this));
    layout->addWidget(m_fromEdit);
    layout->addWidget(new QLabel(QStringLiteral("İle"), this));
    layout->addWidget(m_toEdit);
    layout->addWidget(showButton);
    layout->addStretch();
    connect(m_periodBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 while the combo is cleared or empty, and an index past m_periods cannot
        // be looked up.
        if (index < 0 || index >= m_periods.size())
            return;
        m_fromEdit->setDate(m_periods.at(index).start);
        m_toEdit->setDate(m_periods.at(index).end);
    });
    connect(showButton, &QPushButton::clicked, this, &PeriodBar::showRequested);
    // Choosing a period shows it; changed dates wait for "Seçili Tarihi Göster".
    connect(m_periodBox, &QComboBox::activated, this, &PeriodBar::showRequested);
}

// Replaces the periods and selects the one containing today. The blocker keeps clear, addItem and
// setCurrentIndex from running the index handler, so the dates are set by hand below.
void PeriodBar::setPeriods(const QList<PayPeriod> &periods, const QDate &today)
{
    m_periods = periods;
    const QSignalBlocker blocker(m_periodBox);
    m_periodBox->clear();
    for (const PayPeriod &period : periods)
        m_periodBox->addItem(period.name);
    // When no period contains today, current is -1 and the range falls back to the first through
    // the last day of today's month.
    const int current = PersonPages::periodContaining(periods, today);
    m_periodBox->setCurrentIndex(current);
    if (current >= 0) {
        m_fromEdit->setDate(periods.at(current).start);
        m_toEdit->setDate(periods.at(current).end);
    } else {
        m_fromEdit->setDate(QDate(today.year(), today.month(), 1));
        m_toEdit->setDate(QDate(today.year(), today.month(), today.daysInMonth()));
    }
}

QDate PeriodBar::from() const
{
    return m_fromEdit->date();
}

QDate PeriodBar::to() const
{
    return m_toEdit->date();
}

// Returns the chosen period with its own bounds, even if the date edits were changed after
// choosing it. With no period chosen, it returns an unnamed period spanning the dates in the
// edits.
PayPeriod PeriodBar::period() const
{
    const int index = m_periodBox->currentIndex();
    if (index >= 0 && index < m_periods.size())
        return m_periods.at(index);
    return {0, {}, from(), to()};
}

// Builds the tabs in PageIndex order, wires them, and fills the list once. The registration
// reloads again on each showing.
TPersonelF::TPersonelF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Personel Bilgileri"));
    QMenuBar *menus = buildMenus();
    m_pages = named(new QTabWidget(this), "pages");
    m_pages->addTab(buildListPage(), QStringLiteral("Personel Bilgileri"));
    m_pages->addTab(
        buildRecordsPage(m_punchPage, "punchPage",
                         {QStringLiteral("Giriş Tarihi"), QStringLiteral("Giriş Saati"),
                          QStringLiteral("Tür"), QStringLiteral("Tuş"), QStringLiteral("Çıkış Tarihi"),
                          QStringLiteral("Çıkış Saati"), QStringLiteral("Tür"), QStringLiteral("Tuş")}),
        QStringLiteral("Giriş ve Çıkışları"));
    m_pages->addTab(
        buildRecordsPage(m_leavePage, "leavePage",
                         {QStringLiteral("Tarih"), QStringLiteral("İzin Türü"), QStringLiteral("Mazeret"),
                          QStringLiteral("Başlangıç"), QStringLiteral("Bitiş"), QStringLiteral("Süre")}),
        QStringLiteral("İzinler"));
    m_pages->addTab(
        buildRecordsPage(m_extrasPage, "extrasPage",
                         {QStringLiteral("Tarih"), QStringLiteral("Türü"), QStringLiteral("İşaret"),
                          QStringLiteral("Miktar"), QStringLiteral("Vade Tarihi")}),
        QStringLiteral("Ek Kazanç Ve Kesintiler"));
    m_pages->addTab(buildInfoPage(), QStringLiteral("Bilgi"));

    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(m_pages);
    layout->addLayout(buildStatusRow());
    resize(1100, 700);

    // Runs only after buildRecordsPage has filled m_punchPage, m_leavePage and m_extrasPage,
    // because it uses their buttons.
    connectRecordCommands();
    connect(m_pages, &QTabWidget::currentChanged, this, &TPersonelF::loadCurrentPage);
    reload();
}

// The "Raporlar" menu gets one action per PersonReports entry. Each captures its index i, which
// printForm uses to look the entry up again.
QMenuBar *TPersonelF::buildMenus()
{
    auto *menus = new QMenuBar(this);
    QMenu *operations = menus->addMenu(QStringLiteral("İşlemler"));
    named(
        operations->addAction(QStringLiteral("Personel Listesi Filitreleme"), this, &TPersonelF::openFilter),
        "filterAction");
    named(operations->addAction(QStringLiteral("Süreli Personel Kaydırma"), this,
                                &TPersonelF::openPlanShifting),
          "planAction");
    QMenu *reports = named(menus->addMenu(QStringLiteral("Raporlar")), "reportMenu");
    const QList<PersonReports::Entry> &forms = PersonReports::entries();
    for (int i = 0; i < forms.size(); ++i) {
        // The loop index is captured by value, so each action keeps its own form index.
        reports->addAction(forms.at(i).menuText, this, [this, i] { printForm(i); });
        // The bulk print of the payroll follows the payroll of one person.
        if (i == 0)
            reports->addAction(PersonReports::BulkPayrollText, this, &TPersonelF::printPayrollForAll);
    }
    return menus;
}

// Four status labels, filled by reload with the active, left, total and listed counts in that
// order, plus the close button.
QHBoxLayout *TPersonelF::buildStatusRow()
{
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    const char *const names[] = {"activeCount", "leftCount", "totalCount", "listedCount"};
    for (int i = 0; i < 4; ++i) {
        m_statusLabels[i] = named(new QLabel(status), names[i]);
        status->addWidget(m_statusLabels[i], 1);
    }
    auto *close = named(new QPushButton(QStringLiteral("Kapa&t"), this), "closeButton");
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(status, 1);
    bottom->addWidget(close);
    return bottom;
}

// "&Yeni Ekle" and "&Değiştir" open the windows of other commands; a button whose window does not exist yet
// stays disabled.
void TPersonelF::connectRecordCommands()
{
    // Pairs each record page with the command names for its add and change buttons. Delete and
    // delete-all are handled here for all three pages.
    const struct
    {
        RecordsPage *page;
        QString add;
        QString change;
    } recordCommands[] = {
        {&m_punchPage, PersonRecordCommands::AddPunches, PersonRecordCommands::ChangePunch},
        {&m_leavePage, PersonRecordCommands::AddLeave, PersonRecordCommands::ChangeLeave},
        {&m_extrasPage, PersonRecordCommands::AddExtra, PersonRecordCommands::ChangeExtra},
    };
    for (const auto &commands : recordCommands) {
        RecordsPage *page = commands.page;
        page->add->setEnabled(personRecordCommands().contains(commands.add));
        page->change->setEnabled(personRecordCommands().contains(commands.change));
        // The lambdas keep a pointer to a member of this window, so they are valid for the
        // window's whole life.
        connect(page->add, &QPushButton::clicked, this,
                [this, page, command = commands.add] { runRecordCommand(*page, command, false); });
        connect(page->change, &QPushButton::clicked, this,
                [this, page, command = commands.change] { runRecordCommand(*page, command, true); });
        connect(page->remove, &QPushButton::clicked, this, [this, page] { deleteRecord(*page, false); });
        connect(page->removeAll, &QPushButton::clicked, this, [this, page] { deleteRecord(*page, true); });
    }
}

// The search row, order radios, person grid and person buttons sit on the left; the details built
// by buildDetails sit on the right.
QWidget *TPersonelF::buildListPage()
{
    auto *page = named(new QWidget(this), "listPage");
    m_searchField = named(new QComboBox(page), "searchField");
    m_searchField->addItems({QStringLiteral("Ad"), QStringLiteral("Soyad"), QStringLiteral("Kart No")});
    m_searchEdit = named(new QLineEdit(page), "searchEdit");
    m_searchEdit->setProperty("pdksKeepsEnter", true);
    connect(m_searchEdit, &QLineEdit::returnPressed, this, [this] {
        // The search applies only on Enter and is trimmed. reload() without a card then selects
        // the first matching row.
        m_searchText = m_searchEdit->text().trimmed();
        reload();
    });
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Arama"), page));
    searchRow->addWidget(m_searchField);
    searchRow->addWidget(m_searchEdit, 1);

    auto *orderBox = new QGroupBox(QStringLiteral(" Sıralama Şekli "), page);
    auto *orderLayout = new QHBoxLayout(orderBox);
    m_orderButtons = named(new QButtonGroup(this), "orderButtons");
    const QStringList captions{QStringLiteral("Kart No"), QStringLiteral("Ad"), QStringLiteral("Soyad"),
                               QStringLiteral("İşe Giriş Tarihi")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions.at(i), orderBox);
        button->setChecked(i == 0);
        // Each button's id is its caption's position, and reload casts the checked id straight to
        // PersonOrder, so this order must match that enum.
        m_orderButtons->addButton(button, i);
        orderLayout->addWidget(button);
    }
    // Changing the order keeps the current person selected if they are still listed.
    connect(m_orderButtons, &QButtonGroup::idClicked, this, [this] { reload(currentCard()); });

    m_listModel =
        new RowsModel({QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                       QStringLiteral("Grubu"), QStringLiteral("Bölümü"), QStringLiteral("İşe Giriş Tarihi")},
                      this);
    m_list = named(WindowKit::gridView(m_listModel, page), "list");
    // Choosing a row refreshes the details and the visible page through personChanged.
    WindowKit::onRowChosen(m_list, this, &TPersonelF::personChanged);
    connect(m_list, &QTableView::doubleClicked, this, &TPersonelF::openFilter);

    auto *add = named(new QPushButton(QStringLiteral("&Yeni Ekle"), page), "addButton");
    auto *change = named(new QPushButton(QStringLiteral("&Değiştir"), page), "changeButton");
    auto *remove = named(new QPushButton(QStringLiteral("&Sil"), page), "deleteButton");
    connect(add, &QPushButton::clicked, this, &TPersonelF::addPerson);
    connect(change, &QPushButton::clicked, this, &TPersonelF::changePerson);
    connect(remove, &QPushButton::clicked, this, &TPersonelF::deletePerson);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addStretch();

    auto *left = new QWidget(page);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(searchRow);
    leftLayout->addWidget(orderBox);
    leftLayout->addWidget(m_list, 1);
    leftLayout->addLayout(buttons);

    auto *splitter = new QSplitter(page);
    splitter->addWidget(left);
    splitter->addWidget(buildDetails(page));
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(splitter);
    return page;
}

// The details: read-only, changes go through the data-entry window.
QWidget *TPersonelF::buildDetails(QWidget *page)
{
    // Makes one label per field on the identity and personal pages, keyed by column in
    // m_detailLabels. showDetails and detailText look them up there.
    auto *details = new QTabWidget(page);
    for (const PersonFields::Page detailPage : {PersonFields::IdentityPage, PersonFields::PersonalPage}) {
        auto *form = new QFormLayout;
        for (const PersonFields::Field &field : PersonFields::fields()) {
            if (field.page != detailPage)
                continue;
            auto *value = new QLabel(page);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // Long values (company, address) wrap rather than widen the details.
            value->setWordWrap(true);
            m_detailLabels.insert(field.column, value);
            form->addRow(field.label + QLatin1Char(':'), value);
        }
        auto *content = new QWidget(page);
        content->setLayout(form);
        auto *scroll = new QScrollArea(details);
        scroll->setWidget(content);
        scroll->setWidgetResizable(true);
        if (detailPage != PersonFields::IdentityPage) {
            details->addTab(scroll, PersonFields::pageTitle(detailPage));
            continue;
        }
        // The photograph stands beside the scrolled fields, so that long values never push it out of sight.
        auto *identity = new QWidget(details);
        auto *identityLayout = new QHBoxLayout(identity);
        identityLayout->setContentsMargins(0, 0, 0, 0);
        identityLayout->addWidget(scroll, 1);
        m_photoLabel = named(new QLabel(identity), "photoLabel");
        m_photoLabel->setFixedSize(150, 180);
        m_photoLabel->setFrameShape(QFrame::Box);
        m_photoLabel->setAlignment(Qt::AlignCenter);
        identityLayout->addWidget(m_photoLabel, 0, Qt::AlignTop);
        details->addTab(identity, PersonFields::pageTitle(detailPage));
    }
    return details;
}

// Its grid is named grid; its buttons addRecordButton, changeRecordButton, removeRecordButton and
// removeAllRecordsButton.
QWidget *TPersonelF::buildRecordsPage(RecordsPage &records, const char *name, const QStringList &headers)
{
    // Each records page owns a PeriodBar, a grid over a RowsModel, and four buttons that
    // connectRecordCommands wires.
    auto *page = named(new QWidget(this), name);
    records.period = new PeriodBar(page);
    records.model = new RowsModel(headers, this);
    records.grid = named(WindowKit::gridView(records.model, page), "grid");
    records.add = named(new QPushButton(QStringLiteral("&Yeni Ekle"), page), "addRecordButton");
    records.change = named(new QPushButton(QStringLiteral("&Değiştir"), page), "changeRecordButton");
    records.remove = named(new QPushButton(QStringLiteral("&Sil"), page), "removeRecordButton");
    records.removeAll = named(new QPushButton(QStringLiteral("Tü&münü Sil"), page), "removeAllRecordsButton");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {records.add, records.change, records.remove, records.removeAll})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(records.period);
    layout->addWidget(records.grid, 1);
    layout->addLayout(buttons);
    // The show button reloads whichever page is current, which is the page holding that bar.
    connect(records.period, &PeriodBar::showRequested, this, &TPersonelF::loadCurrentPage);
    return page;
}

// Shows the attendance days for the chosen range and the wages of the chosen pay period. Both
// tables take their headers from the data.
QWidget *TPersonelF::buildInfoPage()
{
    auto *page = named(new QWidget(this), "infoPage");
    m_infoPeriod = new PeriodBar(page);
    m_infoDays = named(new QComboBox(page), "infoDays");
    m_infoDays->addItems({QStringLiteral("Tümü"), QStringLiteral("İşe Gelmediği Günler"),
                          QStringLiteral("Geç Kaldığı Günler"), QStringLiteral("Erken Çıktığı Günler"),
                          QStringLiteral("İşe Geldiği Günler")});
    // A new day filter reloads at once, while a new date range waits for the bar's show request.
    connect(m_infoDays, &QComboBox::currentIndexChanged, this, &TPersonelF::loadInfo);
    connect(m_infoPeriod, &PeriodBar::showRequested, this, &TPersonelF::loadInfo);
    m_attendanceModel = new RowsModel({}, this);
    m_wagesModel = new RowsModel({}, this);
    auto *calendarButton = named(new QPushButton(QStringLiteral("Ta&kvim"), page), "calendarButton");
    connect(calendarButton, &QPushButton::clicked, this,
            [this] { DayViews::showMonthCalendar(m_session, this, currentCard(), m_infoPeriod->from()); });
    auto *daysRow = new QHBoxLayout;
    daysRow->addWidget(m_infoDays);
    daysRow->addStretch();
    daysRow->addWidget(calendarButton);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_infoPeriod);
    layout->addLayout(daysRow);
    layout->addWidget(named(WindowKit::gridView(m_attendanceModel, page), "attendanceGrid"), 3);
    auto *paymentButton =
        named(new QPushButton(QStringLiteral("Maaş ve Mesai Ödemesi"), page), "paymentButton");
    paymentButton->setEnabled(personRecordCommands().contains(PersonRecordCommands::Payment));
    connect(paymentButton, &QPushButton::clicked, this, &TPersonelF::openPayment);
    auto *wagesRow = new QHBoxLayout;
    wagesRow->addWidget(new QLabel(QStringLiteral("Dönem Ücretleri"), page));
    wagesRow->addStretch();
    wagesRow->addWidget(paymentButton);
    layout->addLayout(wagesRow);
    layout->addWidget(named(WindowKit::gridView(m_wagesModel, page), "wagesGrid"), 2);
    return page;
}

// Rebuilds the organisation code-to-name lookup used by showDetails, lists the people, and selects
// selectCard's row. If that card is empty or not listed, the first row is selected; an empty list
// selects -1.
void TPersonelF::reload(const QString &selectCard)
{
    // The order is read before the guarded block, and PersonSearch and PersonOrder are cast from
    // widget indexes, so those enums must follow the combo and radio order.
    const int order = m_orderButtons->checkedId();
    WindowKit::guarded(m_session, [&] {
        m_orgNames.clear();
        for (const OrgLists::Columns &orgList : OrgLists::all()) {
            for (const NamedCode &entry : OrgLists::entries(m_session.dmod(), orgList.list))
                m_orgNames[int(orgList.list)].insert(entry.code, entry.name);
        }
        m_people =
            PersonnelRegister::list(m_session.dmod(), m_filter, PersonSearch(m_searchField->currentIndex()),
                                    m_searchText, PersonOrder(order));
        QList<QVariantList> rows;
        int selected = m_people.isEmpty() ? -1 : 0;
        for (int i = 0; i < m_people.size(); ++i) {
            const PersonSummary &person = m_people.at(i);
            rows << QVariantList{person.card,      person.firstName,      person.surname,
                                 person.groupName, person.departmentName, person.hired};
            if (!selectCard.isEmpty() && person.card == selectCard)
                selected = i;
        }
        m_listModel->setRows(rows);
        // The counts come from the whole register, while the listed count follows the filter and
        // search.
        const PersonnelCounts counts = PersonnelRegister::counts(m_session.dmod());
        m_statusLabels[0]->setText(QStringLiteral("  Aktif Çalışan Personel : %1").arg(counts.active));
        m_statusLabels[1]->setText(QStringLiteral("  İşten Ayrılan Personel : %1").arg(counts.left));
        m_statusLabels[2]->setText(QStringLiteral("  Toplam Personel : %1").arg(counts.total));
        m_statusLabels[3]->setText(QStringLiteral("  Listelenen Personel : %1").arg(m_people.size()));
        WindowKit::selectRow(m_list, selected);
    });
    // Runs after every reload, even when the guarded block fails, so the details and pages always
    // follow whatever row is now selected.
    personChanged();
}

void TPersonelF::setFilter(const PersonnelFilter &filter)
{
    m_filter = filter;
    reload(currentCard());
}

// Empty when no row is current or the row is beyond the loaded list.
QString TPersonelF::currentCard() const
{
    const int row = WindowKit::currentRow(m_list);
    return row < 0 || row >= m_people.size() ? QString() : m_people.at(row).card;
}

QStringList TPersonelF::listedCards() const
{
    QStringList cards;
    for (const PersonSummary &person : m_people)
        cards << person.card;
    return cards;
}

QString TPersonelF::detailText(const QString &column) const
{
    const QLabel *label = m_detailLabels.value(column);
    return label ? label->text() : QString();
}

QString TPersonelF::personName() const
{
    return m_person.firstName() + QLatin1Char(' ') + m_person.surname();
}

// With no card, an empty Person is used and the periods are fetched for its empty group code.
// Every bar, including the info bar, is reset to the period containing today, so ranges chosen for
// the previous person are lost.
void TPersonelF::personChanged()
{
    const QString card = currentCard();
    WindowKit::guarded(m_session, [&] {
        m_person =
            card.isEmpty() ? PersonnelRegister::Person() : PersonnelRegister::load(m_session.dmod(), card);
        const QList<PayPeriod> periods =
            PersonPages::periods(m_session.dmod(), m_person.code(QStringLiteral("GRUP")));
        for (PeriodBar *bar : {m_punchPage.period, m_leavePage.period, m_extrasPage.period, m_infoPeriod})
            bar->setPeriods(periods, QDate::currentDate());
    });
    showDetails();
    loadCurrentPage();
}

// Turns each field's stored value into text: organisation codes become names through m_orgNames,
// dates become dd.MM.yyyy (blank when invalid), and amounts go through WindowKit::money.
void TPersonelF::showDetails()
{
    const QLocale turkish = Fields::turkish();
    for (const PersonFields::Field &field : PersonFields::fields()) {
        const QVariant value = m_person.values.value(field.column);
        QString text;
        switch (field.kind) {
        case Kind::OrgChoice:
            text = m_orgNames.value(int(field.list)).value(value.toInt());
            break;
        case Kind::Date:
        case Kind::OptionalDate:
            text = value.toDate().isValid() ? turkish.toString(value.toDate(), QStringLiteral("dd.MM.yyyy"))
                                            : QString();
            break;
        case Kind::Amount:
            text = WindowKit::money(value.toDouble());
            break;
        default:
            text = value.toString();
            break;
        }
        m_detailLabels.value(field.column)->setText(text);
    }
    QPixmap pixmap;
    // Photo data that does not load as an image clears the label, just like an empty photo.
    if (!m_person.photo.isEmpty() && pixmap.loadFromData(m_person.photo))
        m_photoLabel->setPixmap(
            pixmap.scaled(m_photoLabel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        m_photoLabel->clear();
}

// The list page has nothing to load here, because personChanged already fills the details.
void TPersonelF::loadCurrentPage()
{
    switch (m_pages->currentIndex()) {
    case PunchPage:
        loadPunches();
        break;
    case LeavePage:
        loadLeave();
        break;
    case ExtrasPage:
        loadExtras();
        break;
    case InfoPage:
        loadInfo();
        break;
    default:
        break;
    }
}

// m_punches keeps the records in grid order, because deleteRecord and runRecordCommand read the
// chosen row's sequence from it.
void TPersonelF::loadPunches()
{
    WindowKit::guarded(m_session, [&] {
        m_punches = PersonPages::punches(m_session.dmod(), m_person.card(), m_punchPage.period->from(),
                                         m_punchPage.period->to());
        QList<QVariantList> rows;
        // std::as_const keeps the range loop from detaching the shared list member.
        for (const PunchRecord &r : std::as_const(m_punches))
            rows << QVariantList{r.entryDate, r.entryTime, r.entryKind, r.entryKey,
                                 r.exitDate,  r.exitTime,  r.exitKind,  r.exitKey};
        m_punchPage.model->setRows(rows);
    });
}

void TPersonelF::loadLeave()
{
    WindowKit::guarded(m_session, [&] {
        m_leave = PersonPages::leave(m_session.dmod(), m_person.card(), m_leavePage.period->from(),
                                     m_leavePage.period->to());
        QList<QVariantList> rows;
        for (const LeaveRecord &r : std::as_const(m_leave))
            rows << QVariantList{r.date, r.kind, r.reason, r.start, r.end, r.duration};
        m_leavePage.model->setRows(rows);
    });
}

void TPersonelF::loadExtras()
{
    WindowKit::guarded(m_session, [&] {
        m_extras = PersonPages::extras(m_session.dmod(), m_person.card(), m_extrasPage.period->from(),
                                       m_extrasPage.period->to());
        QList<QVariantList> rows;
        for (const ExtraRecord &r : std::as_const(m_extras))
            rows << QVariantList{r.date, r.typeName, r.sign, r.amount, r.dueDate};
        m_extrasPage.model->setRows(rows);
    });
}

// Attendance uses the dates in the edits, but wages use period(), so after editing the dates of a
// chosen period the wages still cover the whole period.
void TPersonelF::loadInfo()
{
    WindowKit::guarded(m_session, [&] {
        const Table days =
            PersonPages::attendance(m_session.dmod(), m_person.card(), m_infoPeriod->from(),
                                    m_infoPeriod->to(), AttendanceDays(m_infoDays->currentIndex()));
        m_attendanceModel->setRows(days.rows, days.headers);
        const PayPeriod period = m_infoPeriod->period();
        const Table wages = PersonPages::wages(m_session.dmod(), m_person.card(), period.start, period.end);
        m_wagesModel->setRows(wages.rows, wages.headers);
    });
}

// Finds the page by its address. A single delete needs a current grid row, which indexes the list
// cached by that page's last load. Delete-all uses the bar's current dates, which may differ from
// what the grid shows if they were edited without pressing show.
void TPersonelF::deleteRecord(const RecordsPage &page, bool all)
{
    const QString card = m_person.card();
    const int row = WindowKit::currentRow(page.grid);
    // Nothing happens without a loaded person, or without a chosen row for a single delete.
    if (card.isEmpty() || (!all && row < 0))
        return;
    const QDate from = page.period->from();
    const QDate to = page.period->to();
    bool deleted = false;
    WindowKit::guarded(m_session, [&] {
        if (&page == &m_punchPage)
            deleted = all ? PersonPages::deletePunches(m_session, card, personName(), from, to)
                          : PersonPages::deletePunch(m_session, card, personName(), m_punches.at(row));
        else if (&page == &m_leavePage)
            deleted = all ? PersonPages::deleteAllLeave(m_session, card, from, to)
                          : PersonPages::deleteLeave(m_session, card, m_leave.at(row).sequence);
        else
            deleted = all ? PersonPages::deleteAllExtras(m_session, card, from, to)
                          : PersonPages::deleteExtra(m_session, m_extras.at(row).code);
    });
    // The page reloads only when the delete reported success.
    if (deleted)
        loadCurrentPage();
}

// Runs the registered add or change command for the page. Adding sends sequence 0; changing sends
// the chosen row's sequence, or the extra's code on the extras page. The page reloads only if the
// command reports success.
void TPersonelF::runRecordCommand(const RecordsPage &page, const QString &command, bool chosenRow)
{
    const PersonRecordCommand run = personRecordCommands().value(command);
    const QString card = m_person.card();
    // A missing command gives an empty function, and then nothing runs.
    if (!run || card.isEmpty())
        return;
    PersonRecord record{card, m_person.firstName(), m_person.surname(), 0, QString()};
    if (chosenRow) {
        const int row = WindowKit::currentRow(page.grid);
        if (row < 0)
            return;
        if (&page == &m_punchPage)
            record.sequence = m_punches.at(row).sequence;
        else if (&page == &m_leavePage)
            record.sequence = m_leave.at(row).sequence;
        else
            record.sequence = m_extras.at(row).code;
    }
    if (run(m_session, this, record))
        loadCurrentPage();
}

// Sends the info bar's period name, which is empty when no period is chosen, and reloads the info
// page on success.
void TPersonelF::openPayment()
{
    const PersonRecordCommand run = personRecordCommands().value(PersonRecordCommands::Payment);
    const QString card = m_person.card();
    if (!run || card.isEmpty())
        return;
    const PersonRecord record{card, m_person.firstName(), m_person.surname(), 0, m_infoPeriod->period().name};
    if (run(m_session, this, record))
        loadInfo();
}

// Opens the entry window empty. Reloading with its last card selects the person just saved, or the
// first row when none was saved.
void TPersonelF::addPerson()
{
    if (!CheckRight(m_session, QStringLiteral("PERBILGI")))
        return;
    TPerEkDuzF window(m_session, {}, {}, this);
    window.exec();
    reload(window.lastCard());
}

void TPersonelF::changePerson()
{
    const QString card = currentCard();
    if (card.isEmpty() || !CheckRight(m_session, QStringLiteral("PERBILGI")))
        return;
    // The listed cards are passed in list order so that serial entry in the entry window steps
    // through the same people.
    TPerEkDuzF window(m_session, card, listedCards(), this);
    window.exec();
    reload(window.lastCard());
}

void TPersonelF::deletePerson()
{
    const QString card = currentCard();
    if (card.isEmpty() || !CheckRight(m_session, QStringLiteral("PERBILGI")))
        return;
    bool deleted = false;
    // After a deletion, reload() with no card selects the first row.
    WindowKit::guarded(m_session, [&] { deleted = PersonnelRegister::remove(m_session, card); });
    if (deleted)
        reload();
}

// The filter window edits a copy, and the copy replaces m_filter only when edit returns true.
void TPersonelF::openFilter()
{
    PersonnelFilter chosen = m_filter;
    if (TFilitreF::edit(m_session, this, chosen))
        setFilter(chosen);
}

// Needs a current person, a registered command and the "YPLAN" right. The command's result is
// ignored and nothing reloads.
void TPersonelF::openPlanShifting()
{
    const QString card = currentCard();
    const PersonRecordCommand run = personRecordCommands().value(PersonRecordCommands::PlanShifting);
    if (card.isEmpty() || !run || !CheckRight(m_session, QStringLiteral("YPLAN")))
        return;
    run(m_session, this, PersonRecord{card, {}, {}, 0, {}});
}

// Forms marked forPerson need a current person; other forms print even with an empty card. All
// need the "RAPOR" right.
void TPersonelF::printForm(int index)
{
    const PersonReports::Entry &form = PersonReports::entries().at(index);
    const QString card = currentCard();
    if ((card.isEmpty() && form.forPerson) || !CheckRight(m_session, QStringLiteral("RAPOR")))
        return;
    // Each form prints the range its page shows; the payroll the period of the "Bilgi" page.
    QDate from, to;
    const PeriodBar *bars[] = {m_infoPeriod, m_punchPage.period, m_leavePage.period, m_extrasPage.period};
    const QString sources[] = {PersonReports::PayrollSource, QStringLiteral("person-punches"),
                               QStringLiteral("person-leave"), QStringLiteral("person-extras")};
    // Matches the form's source to a page. The payroll (i == 0) takes the info bar's period()
    // bounds, the others the bar's edited dates. A source matching none leaves from and to as null
    // dates.
    for (int i = 0; i < 4; ++i)
        if (form.source == sources[i]) {
            const PersonPages::PayPeriod period = bars[i]->period();
            from = i == 0 ? period.start : bars[i]->from();
            to = i == 0 ? period.end : bars[i]->to();
        }
    TRPreviewF::run(m_session, form.source, PersonReports::request({card}, from, to), true, this);
}

// Prints the payroll of every listed person for the info bar's period straight to the printer,
// without a preview, then reports how many people it covered.
void TPersonelF::printPayrollForAll()
{
    const QStringList cards = listedCards();
    if (cards.isEmpty() || !CheckRight(m_session, QStringLiteral("RAPOR")))
        return;
    const PersonPages::PayPeriod period = m_infoPeriod->period();
    const Report::Source &source = Report::sources()[PersonReports::PayrollSource];
    std::optional<Report::Prepared> prepared;
    QString error;
    // When guarded reports failure, the method returns without a dialog of its own.
    if (!WindowKit::guarded(m_session, [&] {
            prepared = Report::prepareSource(m_session.dmod(), m_session.settings().home(), source,
                                             PersonReports::request(cards, period.start, period.end), &error);
        }))
        return;
    // An empty result means preparing failed, and error holds the text that prepareSource wrote.
    if (!prepared) {
        m_session.dialogs().error(QStringLiteral("Rapor Hatası"), error);
        return;
    }
    // The summary is shown only when direct printing succeeded.
    if (!TRPreviewF::printDirect(m_session, prepared->document))
        return;
    m_session.dialogs().information(QStringLiteral("Bilgi"),
                                    PersonReports::bulkMessage(PersonReports::payrollPeople(*prepared)));
}
