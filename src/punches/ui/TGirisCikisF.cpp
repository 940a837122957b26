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
#include "widgets/TPerSecF.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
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

namespace {

const WindowRegistration registration(Commands::Punches, [](Session &session, QWidget *parent) {
    TGirisCikisF window(session, parent);
    window.exec();
});

// The personnel window's entry and exit page adds and corrects through the same windows.
const PersonRecordRegistration addFromPersonnel(
    PersonRecordCommands::AddPunches, [](Session &session, QWidget *parent, const PersonRecord &person) {
        if (!CheckRight(session, QStringLiteral("GIRCIK")))
            return false;
        Tgceklef window(session, parent);
        window.choosePerson(person.card, person.firstName + QLatin1Char(' ') + person.surname);
        window.exec();
        return true;
    });
const PersonRecordRegistration
    changeFromPersonnel(PersonRecordCommands::ChangePunch,
                        [](Session &session, QWidget *parent, const PersonRecord &person) {
                            if (!CheckRight(session, QStringLiteral("GIRCIK")))
                                return false;
                            const std::optional<Punches::ListRow> row =
                                Punches::findRow(session.dmod(), person.card, person.sequence);
                            if (!row)
                                return true; // gone meanwhile: the page shows what is left
                            Tgcduzeltf window(session, *row, parent);
                            window.exec();
                            return true;
                        });

const QString AllChoice = QStringLiteral("Tümü");

// What the window keeps between openings during the run.
struct Remembered
{
    bool set = false;
    QString cardFrom, cardTo, firstName, entryTime, exitTime;
    QDate from, to;
    bool entryBefore = false;
    bool exitBefore = true;
    int missing = 0;
    int order = 0;
};

Remembered &remembered()
{
    static Remembered state;
    return state;
}

QLineEdit *numberEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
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

    auto *parameters = new QWidget(pages);
    cardFrom = numberEdit(parameters);
    cardTo = numberEdit(parameters);
    auto *pickFrom = new QPushButton(QStringLiteral("..."), parameters);
    auto *pickTo = new QPushButton(QStringLiteral("..."), parameters);
    firstName = new QLineEdit(parameters);
    firstName->setMaxLength(15);
    Fields::discardDoubleQuotes(firstName);
    from = Fields::dateEdit(parameters);
    to = Fields::dateEdit(parameters);
    missing = new QComboBox(parameters);
    missing->addItems({AllChoice, QStringLiteral("Girişte Kart Basmayanlar"),
                       QStringLiteral("Çıkışta Kart Basmayanlar"),
                       QStringLiteral("Girişte veya Çıkışta Kart Basmayanlar")});
    entryTime = Fields::clockEdit(parameters);
    exitTime = Fields::clockEdit(parameters);
    entryAfter = new QCheckBox(QStringLiteral("Sonra"), parameters);
    entryBefore = new QCheckBox(QStringLiteral("Önce"), parameters);
    exitAfter = new QCheckBox(QStringLiteral("Sonra"), parameters);
    exitBefore = new QCheckBox(QStringLiteral("Önce"), parameters);
    entryAfter->setChecked(true);
    exitBefore->setChecked(true);
    auto *grid1 = new QGridLayout(parameters);
    grid1->addWidget(new QLabel(QStringLiteral("Kart No Başlangıç"), parameters), 0, 0);
    grid1->addWidget(cardFrom, 0, 1);
    grid1->addWidget(pickFrom, 0, 2);
    grid1->addWidget(new QLabel(QStringLiteral("Kart No Bitiş"), parameters), 1, 0);
    grid1->addWidget(cardTo, 1, 1);
    grid1->addWidget(pickTo, 1, 2);
    grid1->addWidget(new QLabel(QStringLiteral("Adı"), parameters), 2, 0);
    grid1->addWidget(firstName, 2, 1, 1, 2);
    grid1->addWidget(new QLabel(QStringLiteral("Tarih Başlangıç"), parameters), 0, 3);
    grid1->addWidget(from, 0, 4);
    grid1->addWidget(new QLabel(QStringLiteral("Tarih Bitiş"), parameters), 1, 3);
    grid1->addWidget(to, 1, 4);
    grid1->addWidget(new QLabel(QStringLiteral("Kart Basma"), parameters), 2, 3);
    grid1->addWidget(missing, 2, 4);
    grid1->addWidget(new QLabel(QStringLiteral("Giriş Saati"), parameters), 0, 5);
    grid1->addWidget(entryTime, 0, 6);
    grid1->addWidget(entryAfter, 0, 7);
    grid1->addWidget(entryBefore, 0, 8);
    grid1->addWidget(new QLabel(QStringLiteral("Çıkış Saati"), parameters), 1, 5);
    grid1->addWidget(exitTime, 1, 6);
    grid1->addWidget(exitAfter, 1, 7);
    grid1->addWidget(exitBefore, 1, 8);
    pages->addTab(parameters, QStringLiteral("Giriş Çıkış Paremetreleri"));

    auto *filtering = new QWidget(pages);
    auto *grid2 = new QGridLayout(filtering);
    const QStringList captions{QStringLiteral("Firma"),  QStringLiteral("Grubu"), QStringLiteral("Bölümü"),
                               QStringLiteral("Servis"), QStringLiteral("Durum"), QStringLiteral("Görev")};
    const OrgList orgLists[6] = {OrgList::Company, OrgList::Group,  OrgList::Department,
                                 OrgList::Service, OrgList::Status, OrgList::Job};
    for (int i = 0; i < 6; ++i) {
        lists[i] = new QComboBox(filtering);
        lists[i]->addItem(AllChoice);
        WindowKit::guarded(m_session, [&] {
            for (const NamedCode &entry : OrgLists::entries(m_session.dmod(), orgLists[i]))
                lists[i]->addItem(entry.name);
        });
        grid2->addWidget(new QLabel(captions.at(i), filtering), i / 3 * 2, i % 3);
        grid2->addWidget(lists[i], i / 3 * 2 + 1, i % 3);
    }
    pages->addTab(filtering, QStringLiteral("Filitreleme"));

    auto *ordering = new QWidget(pages);
    auto *orderLayout = new QVBoxLayout(ordering);
    const QStringList orderNames{
        QStringLiteral("Tarih, Saat, Kart No"), QStringLiteral("Kart No, Tarih, Saat"),
        QStringLiteral("Ad Soyad, Tarih, Saat"), QStringLiteral("Bölüm, Tarih, Saat")};
    for (int i = 0; i < 4; ++i) {
        orders[i] = new QRadioButton(orderNames.at(i), ordering);
        orderLayout->addWidget(orders[i]);
    }
    orders[0]->setChecked(true);
    pages->addTab(ordering, QStringLiteral("Sıralama"));

    m_model = new RowsModel({QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                             QStringLiteral("Giriş Tarihi"), QStringLiteral("Giriş Saati"),
                             QStringLiteral("Giriş"), QStringLiteral("Tuş"), QStringLiteral("Çıkış Tarihi"),
                             QStringLiteral("Çıkış Saati"), QStringLiteral("Çıkış"), QStringLiteral("Tuş"),
                             QStringLiteral("Grubu"), QStringLiteral("Bölümü")},
                            this);
    grid = WindowKit::gridView(m_model, this);
    auto *show = new QPushButton(QStringLiteral("Göster"), this);

    auto *menuBar = new QMenuBar(this);
    QMenu *menu = menuBar->addMenu(QStringLiteral("İşlemler"));
    deleteAction = menu->addAction(QStringLiteral("Sil"));
    deleteAllAction = menu->addAction(QStringLiteral("Tümünü Sil"));
    deleteListedAction = menu->addAction(QStringLiteral("Listedeki Kayıtları Sil"));
    addAction = menu->addAction(QStringLiteral("Yeni Ekle"));
    changeAction = menu->addAction(QStringLiteral("Değiştir"));
    reportAction = menu->addAction(QStringLiteral("Rapor"));
    exportAction = menu->addAction(QStringLiteral("Transfer (Microsoft Excel)"));
    // Emptying the whole table is for "ADMIN" alone.
    deleteAllAction->setEnabled(m_session.isAdmin());
    // The export writes its own captions for the grid's columns.
    connect(exportAction, &QAction::triggered, this, [this] {
        if (!CheckRight(m_session, QStringLiteral("RAPOR")))
            return;
        GridExport::run(m_session, this, GridExport::tableOf(*m_model, Punches::exportCaptions()),
                        QStringLiteral("Giris_Cikis.xls"), true);
    });

    // The grid's context menu repeats the first six commands and stays enabled; Delete is "Sil".
    auto *context = new QMenu(this);
    const auto contextAction = [&](const QString &text, void (TGirisCikisF::*slot)()) {
        QAction *action = context->addAction(text);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    QAction *contextDelete = contextAction(QStringLiteral("Sil"), &TGirisCikisF::deleteCurrent);
    contextDelete->setShortcut(QKeySequence::Delete);
    contextDelete->setShortcutContext(Qt::WidgetShortcut);
    grid->addAction(contextDelete);
    contextDeleteAllAction = contextAction(QStringLiteral("Tümünü Sil"), &TGirisCikisF::deleteAll);
    contextDeleteAllAction->setEnabled(m_session.isAdmin());
    contextAction(QStringLiteral("Listedeki Kayıtları Sil"), &TGirisCikisF::deleteListed);
    contextAction(QStringLiteral("Yeni Ekle"), &TGirisCikisF::addPunches);
    contextAction(QStringLiteral("Değiştir"), &TGirisCikisF::changePunch);
    context->addAction(reportAction);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, context](const QPoint &point) { context->popup(grid->viewport()->mapToGlobal(point)); });

    auto *status = new QStatusBar(this);
    listedCount = new QLabel(this);
    totalCount = new QLabel(this);
    status->addWidget(listedCount);
    status->addWidget(totalCount);
    status->setSizeGripEnabled(false);

    auto *top = new QHBoxLayout;
    top->addWidget(pages, 1);
    top->addWidget(show, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    bool timeline = false;
    WindowKit::guarded(m_session, [&] { timeline = HasRight(m_session, QStringLiteral("PUANTAJ")); });
    if (timeline) {
        dayPanel = new DayTimelinePanel(session, this);
        layout->addWidget(dayPanel);
        connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TGirisCikisF::showSelectedDay);
    }
    layout->addWidget(status);
    resize(1000, 760);

    connect(pickFrom, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, cardFrom); });
    connect(pickTo, &QPushButton::clicked, this, [this] { TPerSecF::pickInto(m_session, cardTo); });
    connect(show, &QPushButton::clicked, this, &TGirisCikisF::reload);
    connect(entryAfter, &QCheckBox::clicked, this, [this] { pairBoxes(entryAfter, entryBefore); });
    connect(entryBefore, &QCheckBox::clicked, this, [this] { pairBoxes(entryBefore, entryAfter); });
    connect(exitAfter, &QCheckBox::clicked, this, [this] { pairBoxes(exitAfter, exitBefore); });
    connect(exitBefore, &QCheckBox::clicked, this, [this] { pairBoxes(exitBefore, exitAfter); });
    connect(deleteAction, &QAction::triggered, this, &TGirisCikisF::deleteCurrent);
    connect(deleteAllAction, &QAction::triggered, this, &TGirisCikisF::deleteAll);
    connect(deleteListedAction, &QAction::triggered, this, &TGirisCikisF::deleteListed);
    connect(addAction, &QAction::triggered, this, &TGirisCikisF::addPunches);
    connect(changeAction, &QAction::triggered, this, &TGirisCikisF::changePunch);
    connect(reportAction, &QAction::triggered, this, &TGirisCikisF::printList);

    restore();
    reload();
}

TGirisCikisF::~TGirisCikisF()
{
    remember();
}

void TGirisCikisF::remember() const
{
    Remembered &state = remembered();
    state.set = true;
    state.cardFrom = cardFrom->text();
    state.cardTo = cardTo->text();
    state.firstName = firstName->text();
    state.entryTime = entryTime->text();
    state.exitTime = exitTime->text();
    state.from = from->date();
    state.to = to->date();
    state.entryBefore = entryBefore->isChecked();
    state.exitBefore = exitBefore->isChecked();
    state.missing = missing->currentIndex();
    for (int i = 0; i < 4; ++i) {
        if (orders[i]->isChecked())
            state.order = i;
    }
}

void TGirisCikisF::restore()
{
    const Remembered &state = remembered();
    if (!state.set)
        return;
    cardFrom->setText(state.cardFrom);
    cardTo->setText(state.cardTo);
    firstName->setText(state.firstName);
    entryTime->setText(state.entryTime);
    exitTime->setText(state.exitTime);
    from->setDate(state.from);
    to->setDate(state.to);
    entryBefore->setChecked(state.entryBefore);
    entryAfter->setChecked(!state.entryBefore);
    exitBefore->setChecked(state.exitBefore);
    exitAfter->setChecked(!state.exitBefore);
    missing->setCurrentIndex(state.missing);
    orders[state.order]->setChecked(true);
}

void TGirisCikisF::pairBoxes(QCheckBox *clicked, QCheckBox *partner)
{
    partner->setChecked(!clicked->isChecked());
    reload();
}

Punches::ListFilter TGirisCikisF::filter() const
{
    Punches::ListFilter result;
    result.from = from->date();
    result.to = to->date();
    result.firstName = firstName->text();
    // The picker puts a card number into the field; its numeric value is the person number compared.
    result.cardFrom = cardFrom->text().trimmed().toInt();
    result.cardTo = cardTo->text().trimmed().toInt();
    result.entryMinute = Fields::clockMinutes(entryTime);
    result.entryBefore = entryBefore->isChecked();
    result.exitMinute = Fields::clockMinutes(exitTime);
    result.exitBefore = exitBefore->isChecked();
    result.missing = Punches::MissingPunch(missing->currentIndex());
    result.company = lists[0]->currentText();
    result.group = lists[1]->currentText();
    result.department = lists[2]->currentText();
    result.service = lists[3]->currentText();
    result.status = lists[4]->currentText();
    result.job = lists[5]->currentText();
    for (int i = 0; i < 4; ++i) {
        if (orders[i]->isChecked())
            result.order = Punches::ListOrder(i);
    }
    return result;
}

void TGirisCikisF::reload()
{
    WindowKit::guarded(m_session, [&] {
        m_rows = Punches::listRows(m_session.dmod(), filter());
        QList<QVariantList> shown;
        for (const Punches::ListRow &row : m_rows)
            shown << Punches::gridValues(row);
        m_model->setRows(shown);
        WindowKit::selectRow(grid, 0);
        listedCount->setText(QStringLiteral(" Listelenen Kayıt Sayısı : ") + QString::number(m_rows.size()));
        totalCount->setText(QStringLiteral(" Toplam Kayıt Sayısı : ") +
                            QString::number(Punches::totalCount(m_session.dmod())));
    });
    const bool any = !m_rows.isEmpty();
    deleteAction->setEnabled(any);
    deleteListedAction->setEnabled(any);
    changeAction->setEnabled(any);
}

// A record belongs to the day of its entry, or of its exit when it has none.
void TGirisCikisF::showSelectedDay()
{
    const int row = currentIndex();
    if (row < 0) {
        dayPanel->showDay(QString(), QDate());
        return;
    }
    const Punches::ListRow &record = m_rows.at(row);
    dayPanel->showDay(record.card, record.entryDate.isValid() ? record.entryDate : record.exitDate);
}

int TGirisCikisF::currentIndex() const
{
    const int row = WindowKit::currentRow(grid);
    return row >= 0 && row < m_rows.size() ? row : -1;
}

void TGirisCikisF::deleteCurrent()
{
    const int row = currentIndex();
    if (row < 0)
        return;
    if (WindowKit::guarded(m_session, [&] { Punches::deleteSelected(m_session, m_rows.at(row)); }))
        reload();
}

void TGirisCikisF::deleteListed()
{
    const Punches::ListFilter current = filter();
    // Rows deleted before a database error stay deleted; the list shows what is left.
    WindowKit::guarded(m_session, [&] { Punches::deleteListed(m_session, m_rows, current); });
    reload();
}

void TGirisCikisF::deleteAll()
{
    WindowKit::guarded(m_session, [&] { Punches::deleteEverything(m_session); });
    reload();
}

void TGirisCikisF::printList()
{
    if (!CheckRight(m_session, QStringLiteral("RAPOR")))
        return;
    Report::Request request;
    if (WindowKit::guarded(m_session, [&] { request = PunchReport::request(m_session.dmod(), filter()); }))
        TRPreviewF::run(m_session, PunchReport::SourceName, request, true, this);
}

void TGirisCikisF::addPunches()
{
    if (!CheckRight(m_session, QStringLiteral("GIRCIK")))
        return;
    Tgceklef window(m_session, this);
    const int row = currentIndex();
    if (row >= 0)
        window.choosePerson(m_rows.at(row).card,
                            m_rows.at(row).firstName + QLatin1Char(' ') + m_rows.at(row).lastName);
    window.exec();
    reload();
}

void TGirisCikisF::changePunch()
{
    const int row = currentIndex();
    if (row < 0 || !CheckRight(m_session, QStringLiteral("GIRCIK")))
        return;
    Tgcduzeltf window(m_session, m_rows.at(row), this);
    window.exec();
    reload();
    WindowKit::selectRow(grid, qMin(row, int(m_rows.size()) - 1));
}
