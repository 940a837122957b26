/*
 * Shows the entry and exit records that match the window's filter fields in a grid, with commands
 * to delete, add, correct, print and export them. It also registers this window and two entry
 * points used by the personnel window. The constructor builds three filter pages, the grid, the
 * menus and the status bar, then restores the fields saved at the last closing and lists once.
 * filter() reads every field into a Punches::ListFilter, and reload() lists rows with it into
 * m_rows and the model. Each command acts on m_rows through the grid's current row, then lists
 * again. The destructor stores the fields in a static state that lives for the run.
 */
#include "TGirisCikisF.h"

#include "Tgcduzeltf.h"
#include "Tgceklef.h"
#include "personnel/OrgLists.h"
#include "punches/PunchReport.h"
#include "shell/Rights.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/DayViews.h"
#include "widgets/GridExport.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/TPerSecF.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using WindowKit::named;

namespace {

// The window runs modally on the stack; leaving exec destroys it, and its destructor saves the
// fields.
const WindowRegistration registration(Commands::Punches, [](Session &session, QWidget *parent) {
    TGirisCikisF window(session, parent);
    window.exec();
});

// The personnel window's entry and exit page adds and corrects through the same windows.
const PersonRecordRegistration addFromPersonnel(
    PersonRecordCommands::AddPunches, [](Session &session, QWidget *parent, const PersonRecord &person) {
        // Returns false without the "GIRCIK" right, and true once the window has been shown.
        if (!CheckRight(session, QStringLiteral("GIRCIK")))
            return false;
        Tgceklef window(session, parent);
        // The person is chosen in advance and shown by card and full name.
        window.choosePerson(person.card, person.firstName + QLatin1Char(' ') + person.surname);
        window.exec();
        return true;
    });
const PersonRecordRegistration
    changeFromPersonnel(PersonRecordCommands::ChangePunch,
                        [](Session &session, QWidget *parent, const PersonRecord &person) {
                            if (!CheckRight(session, QStringLiteral("GIRCIK")))
                                return false;
                            // The record is looked up again by card and sequence, so the
                            // correction works on the stored row.
                            const std::optional<Punches::ListRow> row =
                                Punches::findRow(session.dmod(), person.card, person.sequence);
                            if (!row)
                                return true; // gone meanwhile: the page shows what is left
                            Tgcduzeltf window(session, *row, parent);
                            window.exec();
                            return true;
                        });

// Shared as the first choice of the missing-punch list and of the organisation lists.
const QString AllChoice = QStringLiteral("Tümü");

// What the window keeps between openings during the run.
struct Remembered
{
    // Stays false until the first closing, so restore() leaves the built defaults the first time.
    bool set = false;
    QString cardFrom, cardTo, firstName, entryTime, exitTime;
    QDate from, to;
    // These two defaults match the boxes ticked in buildParametersPage: entry "Sonra" and exit
    // "Önce".
    bool entryBefore = false;
    bool exitBefore = true;
    int missing = 0;
    // Order holds a button id of m_orders, and missing holds a combo index.
    int order = 0;
};

Remembered &remembered()
{
    // A function-local static, created on first use and kept until the program ends.
    static Remembered state;
    return state;
}

QLineEdit *numberEdit(QWidget *parent, const char *name)
{
    auto *edit = named(new QLineEdit(parent), name);
    // Each 9 in the mask is a digit position, so at most five digits can be typed.
    edit->setInputMask(QStringLiteral("99999"));
    return edit;
}

} // namespace

TGirisCikisF::TGirisCikisF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Giriş ve Çıkışlar"));
    auto *pages = new QTabWidget(this);
    pages->addTab(buildParametersPage(pages), QStringLiteral("Giriş Çıkış Paremetreleri"));
    // The lists in the order of the window, each starting on "Tümü".
    m_orgFilter = named(new OrgFilterBar(m_session, {}, pages, 3,
                                         {OrgList::Company, OrgList::Group, OrgList::Department,
                                          OrgList::Service, OrgList::Status, OrgList::Job},
                                         OrgFilterBar::Captions::Above),
                        "orgFilter");
    m_orgFilter->setFlat(true);
    m_orgFilter->setCaption(OrgList::Group, QStringLiteral("Grubu"));
    m_orgFilter->setCaption(OrgList::Department, QStringLiteral("Bölümü"));
    m_orgFilter->offerAll(AllChoice);
    pages->addTab(m_orgFilter, QStringLiteral("Filitreleme"));
    pages->addTab(buildOrderPage(pages), QStringLiteral("Sıralama"));

    // These captions name the columns of the rows that reload() sets from Punches::gridValues.
    m_model = new RowsModel({QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                             QStringLiteral("Giriş Tarihi"), QStringLiteral("Giriş Saati"),
                             QStringLiteral("Giriş"), QStringLiteral("Tuş"), QStringLiteral("Çıkış Tarihi"),
                             QStringLiteral("Çıkış Saati"), QStringLiteral("Çıkış"), QStringLiteral("Tuş"),
                             QStringLiteral("Grubu"), QStringLiteral("Bölümü")},
                            this);
    m_grid = named(WindowKit::gridView(m_model, this), "grid");
    auto *show = named(new QPushButton(QStringLiteral("Göster"), this), "showButton");
    connect(show, &QPushButton::clicked, this, &TGirisCikisF::reload);
    // The menu is built before the context menu, which finds the menu's "reportAction" by name;
    // the grid must exist first as well, since the context menu attaches to it.
    QMenuBar *menuBar = buildMenu();
    buildContextMenu();

    auto *top = new QHBoxLayout;
    top->addWidget(pages, 1);
    top->addWidget(show, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    // A record belongs to the day of its entry, or of its exit when it has none.
    DayTimelinePanel::followGrid(m_session, m_grid, layout, [this](int row) {
        // A grid row outside m_rows gives an empty card and date.
        if (row < 0 || row >= m_rows.size())
            return std::pair<QString, QDate>();
        const Punches::ListRow &record = m_rows.at(row);
        return std::pair(record.card, record.entryDate.isValid() ? record.entryDate : record.exitDate);
    });
    layout->addWidget(buildStatusBar());
    resize(1000, 760);

    // The saved fields go in before the first listing, so that listing uses them.
    restore();
    reload();
}

QWidget *TGirisCikisF::buildParametersPage(QWidget *parent)
{
    auto *parameters = new QWidget(parent);
    m_cardFrom = numberEdit(parameters, "cardFrom");
    m_cardTo = numberEdit(parameters, "cardTo");
    auto *pickFrom = named(new QPushButton(QStringLiteral("..."), parameters), "pickFrom");
    auto *pickTo = named(new QPushButton(QStringLiteral("..."), parameters), "pickTo");
    // The picker writes a chosen card number into the field.
    connect(pickFrom, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, m_cardFrom); });
    connect(pickTo, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, m_cardTo); });
    m_firstName = named(new QLineEdit(parameters), "firstName");
    m_firstName->setMaxLength(15);
    Fields::discardDoubleQuotes(m_firstName);
    m_from = named(Fields::dateEdit(parameters), "from");
    m_to = named(Fields::dateEdit(parameters), "to");
    m_missing = named(new QComboBox(parameters), "missing");
    m_missing->addItems({AllChoice, QStringLiteral("Girişte Kart Basmayanlar"),
                         QStringLiteral("Çıkışta Kart Basmayanlar"),
                         QStringLiteral("Girişte veya Çıkışta Kart Basmayanlar")});
    m_entryTime = named(Fields::clockEdit(parameters), "entryTime");
    m_exitTime = named(Fields::clockEdit(parameters), "exitTime");
    m_entryAfter = named(new QCheckBox(QStringLiteral("Sonra"), parameters), "entryAfter");
    m_entryBefore = named(new QCheckBox(QStringLiteral("Önce"), parameters), "entryBefore");
    m_exitAfter = named(new QCheckBox(QStringLiteral("Sonra"), parameters), "exitAfter");
    m_exitBefore = named(new QCheckBox(QStringLiteral("Önce"), parameters), "exitBefore");
    // One box of each pair starts ticked, matching Remembered's defaults.
    m_entryAfter->setChecked(true);
    m_exitBefore->setChecked(true);
    // "Sonra" and "Önce" of a time go as a pair: ticking one unticks the other, and lists again.
    const std::pair<QCheckBox *, QCheckBox *> pairs[] = {{m_entryAfter, m_entryBefore},
                                                         {m_exitAfter, m_exitBefore}};
    for (const auto &[after, before] : pairs) {
        // Each box passes itself first, so pairBoxes always sets the partner from the box that was
        // clicked.
        connect(after, &QCheckBox::clicked, this, [this, after, before] { pairBoxes(after, before); });
        connect(before, &QCheckBox::clicked, this, [this, after, before] { pairBoxes(before, after); });
    }

    auto *grid = new QGridLayout(parameters);
    const auto caption = [parameters](const char *text) {
        return new QLabel(QString::fromUtf8(text), parameters);
    };
    // Three column blocks: cards and name in columns 0-2, dates and missing punch in 3-4, clocks
    // with their boxes in 5-8.
    grid->addWidget(caption("Kart No Başlangıç"), 0, 0);
    grid->addWidget(m_cardFrom, 0, 1);
    grid->addWidget(pickFrom, 0, 2);
    grid->addWidget(caption("Kart No Bitiş"), 1, 0);
    grid->addWidget(m_cardTo, 1, 1);
    grid->addWidget(pickTo, 1, 2);
    grid->addWidget(caption("Adı"), 2, 0);
    grid->addWidget(m_firstName, 2, 1, 1, 2);
    grid->addWidget(caption("Tarih Başlangıç"), 0, 3);
    grid->addWidget(m_from, 0, 4);
    grid->addWidget(caption("Tarih Bitiş"), 1, 3);
    grid->addWidget(m_to, 1, 4);
    grid->addWidget(caption("Kart Basma"), 2, 3);
    grid->addWidget(m_missing, 2, 4);
    grid->addWidget(caption("Giriş Saati"), 0, 5);
    grid->addWidget(m_entryTime, 0, 6);
    grid->addWidget(m_entryAfter, 0, 7);
    grid->addWidget(m_entryBefore, 0, 8);
    grid->addWidget(caption("Çıkış Saati"), 1, 5);
    grid->addWidget(m_exitTime, 1, 6);
    grid->addWidget(m_exitAfter, 1, 7);
    grid->addWidget(m_exitBefore, 1, 8);
    return parameters;
}

QWidget *TGirisCikisF::buildOrderPage(QWidget *parent)
{
    auto *ordering = new QWidget(parent);
    auto *orderLayout = new QVBoxLayout(ordering);
    m_orders = named(new QButtonGroup(this), "orders");
    const QStringList orderNames{
        QStringLiteral("Tarih, Saat, Kart No"), QStringLiteral("Kart No, Tarih, Saat"),
        QStringLiteral("Ad Soyad, Tarih, Saat"), QStringLiteral("Bölüm, Tarih, Saat")};
    // Button ids are the list indexes, which filter() casts to Punches::ListOrder; the first one,
    // by date, starts checked.
    for (int i = 0; i < orderNames.size(); ++i) {
        auto *button = new QRadioButton(orderNames.at(i), ordering);
        button->setChecked(i == 0);
        m_orders->addButton(button, i);
        orderLayout->addWidget(button);
    }
    return ordering;
}

QMenuBar *TGirisCikisF::buildMenu()
{
    auto *menuBar = new QMenuBar(this);
    QMenu *menu = menuBar->addMenu(QStringLiteral("İşlemler"));
    // Delete, delete listed and change are kept as members, because reload() enables them only
    // when rows are listed.
    m_deleteAction = addCommand(menu, QStringLiteral("Sil"), "deleteAction", &TGirisCikisF::deleteCurrent);
    QAction *deleteAll =
        addCommand(menu, QStringLiteral("Tümünü Sil"), "deleteAllAction", &TGirisCikisF::deleteAll);
    m_deleteListedAction = addCommand(menu, QStringLiteral("Listedeki Kayıtları Sil"), "deleteListedAction",
                                      &TGirisCikisF::deleteListed);
    addCommand(menu, QStringLiteral("Yeni Ekle"), "addAction", &TGirisCikisF::addPunches);
    m_changeAction = addCommand(menu, QStringLiteral("Değiştir"), "changeAction", &TGirisCikisF::changePunch);
    addCommand(menu, QStringLiteral("Rapor"), "reportAction", &TGirisCikisF::printList);
    QAction *exportAction =
        named(menu->addAction(QStringLiteral("Transfer (Microsoft Excel)")), "exportAction");
    // Emptying the whole table is for "ADMIN" alone.
    deleteAll->setEnabled(m_session.isAdmin());
    // The export writes its own captions for the grid's columns.
    connect(exportAction, &QAction::triggered, this, [this] {
        // The export needs the "RAPOR" right, the same right as the report.
        if (!CheckRight(m_session, QStringLiteral("RAPOR")))
            return;
        GridExport::run(m_session, this, GridExport::tableOf(*m_model, Punches::exportCaptions()),
                        QStringLiteral("Giris_Cikis.xls"), true);
    });
    return menuBar;
}

// The grid's context menu repeats the first six commands and stays enabled; Delete is "Sil".
void TGirisCikisF::buildContextMenu()
{
    auto *context = named(new QMenu(this), "contextMenu");
    QAction *contextDelete =
        addCommand(context, QStringLiteral("Sil"), "contextDeleteAction", &TGirisCikisF::deleteCurrent);
    // Added to the grid with a widget context, Delete works only while the grid has focus, and
    // without opening the menu.
    contextDelete->setShortcut(QKeySequence::Delete);
    contextDelete->setShortcutContext(Qt::WidgetShortcut);
    m_grid->addAction(contextDelete);
    // Like the menu's command, this is enabled for admins only.
    addCommand(context, QStringLiteral("Tümünü Sil"), "contextDeleteAllAction", &TGirisCikisF::deleteAll)
        ->setEnabled(m_session.isAdmin());
    addCommand(context, QStringLiteral("Listedeki Kayıtları Sil"), "contextDeleteListedAction",
               &TGirisCikisF::deleteListed);
    addCommand(context, QStringLiteral("Yeni Ekle"), "contextAddAction", &TGirisCikisF::addPunches);
    addCommand(context, QStringLiteral("Değiştir"), "contextChangeAction", &TGirisCikisF::changePunch);
    // This is the same action object as the menu's report command, found by its name.
    context->addAction(findChild<QAction *>(QStringLiteral("reportAction")));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point comes in viewport coordinates, so it is mapped from the viewport to place the
    // menu.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this, context](const QPoint &point) { context->popup(m_grid->viewport()->mapToGlobal(point)); });
}

QAction *TGirisCikisF::addCommand(QMenu *menu, const QString &text, const char *name,
                                  void (TGirisCikisF::*slot)())
{
    QAction *action = named(menu->addAction(text), name);
    // Each triggered action calls the member slot on this window.
    connect(action, &QAction::triggered, this, slot);
    return action;
}

QStatusBar *TGirisCikisF::buildStatusBar()
{
    auto *status = new QStatusBar(this);
    m_listedCount = named(new QLabel(this), "listedCount");
    m_totalCount = named(new QLabel(this), "totalCount");
    status->addWidget(m_listedCount);
    status->addWidget(m_totalCount);
    status->setSizeGripEnabled(false);
    return status;
}

TGirisCikisF::~TGirisCikisF()
{
    // The fields are saved as the window closes, so the next opening during the run starts from
    // them.
    remember();
}

void TGirisCikisF::remember() const
{
    Remembered &state = remembered();
    state.set = true;
    state.cardFrom = m_cardFrom->text();
    state.cardTo = m_cardTo->text();
    state.firstName = m_firstName->text();
    state.entryTime = m_entryTime->text();
    state.exitTime = m_exitTime->text();
    state.from = m_from->date();
    state.to = m_to->date();
    state.entryBefore = m_entryBefore->isChecked();
    state.exitBefore = m_exitBefore->isChecked();
    state.missing = m_missing->currentIndex();
    // The id of the checked order button, which is its ListOrder value.
    state.order = m_orders->checkedId();
}

void TGirisCikisF::restore()
{
    const Remembered &state = remembered();
    // Nothing has been saved yet, so the built defaults stay.
    if (!state.set)
        return;
    m_cardFrom->setText(state.cardFrom);
    m_cardTo->setText(state.cardTo);
    m_firstName->setText(state.firstName);
    m_entryTime->setText(state.entryTime);
    m_exitTime->setText(state.exitTime);
    m_from->setDate(state.from);
    m_to->setDate(state.to);
    m_entryBefore->setChecked(state.entryBefore);
    // Each pair is restored from one flag, so exactly one box of the pair ends ticked.
    m_entryAfter->setChecked(!state.entryBefore);
    m_exitBefore->setChecked(state.exitBefore);
    m_exitAfter->setChecked(!state.exitBefore);
    m_missing->setCurrentIndex(state.missing);
    m_orders->button(state.order)->setChecked(true);
}

void TGirisCikisF::pairBoxes(QCheckBox *clicked, QCheckBox *partner)
{
    // The partner takes the opposite of the clicked box's new state, so one box of a pair is
    // always ticked: unticking "Sonra" ticks "Önce".
    partner->setChecked(!clicked->isChecked());
    reload();
}

Punches::ListFilter TGirisCikisF::filter() const
{
    Punches::ListFilter result;
    result.from = m_from->date();
    result.to = m_to->date();
    result.firstName = m_firstName->text();
    // The picker puts a card number into the field; its numeric value is the person number compared.
    result.cardFrom = m_cardFrom->text().trimmed().toInt();
    // An empty field gives 0 from toInt.
    result.cardTo = m_cardTo->text().trimmed().toInt();
    result.entryMinute = Fields::clockMinutes(m_entryTime);
    result.entryBefore = m_entryBefore->isChecked();
    result.exitMinute = Fields::clockMinutes(m_exitTime);
    result.exitBefore = m_exitBefore->isChecked();
    result.missing = Punches::MissingPunch(m_missing->currentIndex());
    // The organisation lists fill their own part of the filter.
    m_orgFilter->fill(result.organisation);
    result.order = Punches::ListOrder(m_orders->checkedId());
    return result;
}

void TGirisCikisF::reload()
{
    // The listing, the model and the counts run inside guarded; the action states below are set
    // from m_rows however that block ended.
    WindowKit::guarded(m_session, [&] {
        m_rows = Punches::listRows(m_session.dmod(), filter());
        QList<QVariantList> shown;
        for (const Punches::ListRow &row : m_rows)
            shown << Punches::gridValues(row);
        m_model->setRows(shown);
        WindowKit::selectRow(m_grid, 0);
        m_listedCount->setText(QStringLiteral(" Listelenen Kayıt Sayısı : ") +
                               QString::number(m_rows.size()));
        // The total counts the whole table, not just the listed rows.
        m_totalCount->setText(QStringLiteral(" Toplam Kayıt Sayısı : ") +
                              QString::number(Punches::totalCount(m_session.dmod())));
    });
    // With no rows listed, the commands that need a row are disabled.
    const bool any = !m_rows.isEmpty();
    m_deleteAction->setEnabled(any);
    m_deleteListedAction->setEnabled(any);
    m_changeAction->setEnabled(any);
}

int TGirisCikisF::currentIndex() const
{
    const int row = WindowKit::currentRow(m_grid);
    // A grid row that m_rows does not hold gives -1, which the commands take as no selection.
    return row >= 0 && row < m_rows.size() ? row : -1;
}

void TGirisCikisF::deleteCurrent()
{
    const int row = currentIndex();
    if (row < 0)
        return;
    // The list is rebuilt only when guarded returns true for the deletion.
    if (WindowKit::guarded(m_session, [&] { Punches::deleteSelected(m_session, m_rows.at(row)); }))
        reload();
}

void TGirisCikisF::deleteListed()
{
    // The filter is read from the fields at the time of the command and goes along with the listed
    // rows.
    const Punches::ListFilter current = filter();
    // Rows deleted before a database error stay deleted; the list shows what is left.
    WindowKit::guarded(m_session, [&] { Punches::deleteListed(m_session, m_rows, current); });
    reload();
}

void TGirisCikisF::deleteAll()
{
    // The window lists again after the deletion, whatever the deletion did.
    WindowKit::guarded(m_session, [&] { Punches::deleteEverything(m_session); });
    reload();
}

void TGirisCikisF::printList()
{
    if (!CheckRight(m_session, QStringLiteral("RAPOR")))
        return;
    // The filter goes as a report request, the same form the command line gives, and the
    // registered source reads it back.
    TRPreviewF::run(m_session, PunchReport::SourceName, PunchReport::request(filter()), true, this);
}

void TGirisCikisF::addPunches()
{
    if (!CheckRight(m_session, QStringLiteral("GIRCIK")))
        return;
    Tgceklef window(m_session, this);
    // With a row selected, its person is chosen in advance; otherwise the window opens with no
    // person.
    const int row = currentIndex();
    if (row >= 0)
        window.choosePerson(m_rows.at(row).card,
                            m_rows.at(row).firstName + QLatin1Char(' ') + m_rows.at(row).lastName);
    window.exec();
    // The window lists again after the add window closes, whether or not anything was added.
    reload();
}

void TGirisCikisF::changePunch()
{
    const int row = currentIndex();
    // Without a row or without the "GIRCIK" right, nothing happens.
    if (row < 0 || !CheckRight(m_session, QStringLiteral("GIRCIK")))
        return;
    Tgcduzeltf window(m_session, m_rows.at(row), this);
    window.exec();
    reload();
    // The selection returns to the same position, clamped to the last row: row 5 of a list now 3
    // long selects row 2, and an empty list gives -1.
    WindowKit::selectRow(m_grid, qMin(row, int(m_rows.size()) - 1));
}
