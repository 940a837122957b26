/*
 * Builds the personnel list dialog and keeps its grid in step with the filter widgets. Each filter
 * change calls reload(), which turns the widgets into a PersonnelList::Filter through filter(),
 * fetches rows for the current day into m_rows and hands them to the model. The two month groups
 * add a hire or leave month only when their own button is pressed. m_shown holds one visibility
 * flag per screen column: it is loaded from the session's options file, edited in the column
 * dialog, saved back and applied by hiding grid columns. Export and the report window both work on
 * the m_rows of the last reload together with m_shown.
 */
#include "TPerListF.h"

#include "TPLDuzenleF.h"

#include "personnel/OrgLists.h"
#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/GridExport.h"
#include "widgets/WindowKit.h"

#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

using namespace PersonnelList;

namespace {

// Rows of people who have left are drawn in red.
class ListModel : public RowsModel
{
public:
    using RowsModel::RowsModel;

    // Only the foreground role is replaced, and only for rows where hasLeft is true; every other
    // role and row falls through to RowsModel.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The validity check comes first so an invalid index, whose row is -1, never reaches
        // rows().at().
        if (role == Qt::ForegroundRole && index.isValid() && hasLeft(rows().at(index.row())))
            return QBrush(Qt::red);
        return RowsModel::data(index, role);
    }
};

// Index 0 holds the first month, so month number m sits at index m - 1; reload() adds 1 back when
// it reads the choice.
const QStringList Months = {QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
                            QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
                            QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
                            QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};

// Entries keep the order of items, so a combo index equals the position in items, which filter()
// relies on for its enum casts.
QComboBox *combo(const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems(items);
    return box;
}

// The chosen text, empty for the first entry "Tümü".
QString chosenText(const QComboBox *box)
{
    // An index of -1 (no current item) is treated like the first entry, so both give an empty
    // string.
    return box->currentIndex() <= 0 ? QString() : box->currentText();
}

// Offers the years 1990 to 2010 with the year number as item data, which reload() reads instead of
// the text. The current year is preselected when it lies in that range; otherwise the last entry,
// 2010, is selected.
QComboBox *yearBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    for (int year = 1990; year <= 2010; ++year)
        box->addItem(QString::number(year), year);
    const int current = box->findData(QDate::currentDate().year());
    box->setCurrentIndex(current >= 0 ? current : box->count() - 1);
    return box;
}

// "Görüntü Ayarları": one check box per screen column. Returns true when saved.
bool chooseScreenColumns(QWidget *parent, QList<bool> &shown)
{
    // The dialog lives on the stack and, directly or through the scroll area, owns every widget
    // created below, so they all go away when the function returns.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("TPerScreenF"));
    dialog.setWindowTitle(QStringLiteral("Görüntü Ayarları"));
    auto *inner = new QWidget;
    auto *grid = new QGridLayout(inner);
    QList<QCheckBox *> boxes;
    const QList<ScreenColumn> &columns = screenColumns();
    for (int i = 0; i < columns.size(); ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(columns[i].caption), inner);
        // A column past the end of shown has no saved flag and starts checked; with an empty list
        // every box starts checked.
        box->setChecked(i < shown.size() ? shown.at(i) : true);
        // Boxes fill 13 rows per grid column: box 14 lands in row 1 of the second column (14 % 13
        // = 1, 14 / 13 = 1).
        grid->addWidget(box, i % 13, i / 13);
        boxes << box;
    }
    auto *scroll = new QScrollArea(&dialog);
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    auto *all = new QPushButton(QStringLiteral("Tümünü Seç"), &dialog);
    auto *save = new QPushButton(QStringLiteral("Kaydet"), &dialog);
    auto *cancel = new QPushButton(QStringLiteral("İptal"), &dialog);
    // The lambda holds the local list by reference; it can only fire while exec() runs, before
    // boxes goes out of scope.
    QObject::connect(all, &QPushButton::clicked, &dialog, [&boxes] {
        for (QCheckBox *box : boxes)
            box->setChecked(true);
    });
    QObject::connect(save, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(scroll);
    layout->addLayout(buttons);
    // Cancelling or closing the window leaves shown exactly as it came in.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // On save the list is rebuilt from the boxes, so it ends up with exactly one flag per screen
    // column, whatever its size before.
    shown.clear();
    for (QCheckBox *box : boxes)
        shown << box->isChecked();
    return true;
}

// Constructed at program start-up; the handler runs the list as a modal window on the stack and
// returns when it closes.
const WindowRegistration registration(Commands::PersonnelList, [](Session &session, QWidget *parent) {
    TPerListF window(session, parent);
    window.exec();
});

} // namespace

TPerListF::TPerListF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("TPerListF"));
    setWindowTitle(QStringLiteral("Personel Listesi"));

    // Shared first entry of the filter combos; filter() treats index 0 of each as no restriction.
    const QString all = QStringLiteral("Tümü");
    m_firstName = new QLineEdit(this);
    m_surname = new QLineEdit(this);
    m_sex = combo({all, QStringLiteral("Erkek"), QStringLiteral("Bayan")}, this);
    m_blood = combo({all, QStringLiteral("0 Rh(+)"), QStringLiteral("0 Rh(-)"), QStringLiteral("A Rh(+)"),
                     QStringLiteral("A Rh(-)"), QStringLiteral("B Rh(+)"), QStringLiteral("B Rh(-)"),
                     QStringLiteral("AB Rh(+)"), QStringLiteral("AB Rh(-)")},
                    this);
    // Starts as "00000", which toInt() reads as 0, the same value an empty field gives.
    m_card = new QLineEdit(QStringLiteral("00000"), this);
    m_card->setMaxLength(5);
    // Only up to five digits pass, so toInt() in filter() never sees a sign or letters.
    m_card->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), m_card));
    // Ages 10 to 25 follow the first entry, so index 1 is age 10 and index k is age k + 9.
    QStringList ages{all};
    for (int age = 10; age <= 25; ++age)
        ages << QString::number(age);
    m_age = combo(ages, this);
    m_education = combo({all, QStringLiteral("İlkÖğretim"), QStringLiteral("Lise"),
                         QStringLiteral("Önlisans"), QStringLiteral("Lisans"), QStringLiteral("Y. Lisans"),
                         QStringLiteral("Okuyor"), QStringLiteral("Yok")},
                        this);
    m_military =
        combo({all, QStringLiteral("Yaptı"), QStringLiteral("Tecilli"), QStringLiteral("Muaf")}, this);
    m_marital = combo({all, QStringLiteral("Evli"), QStringLiteral("Bekar"), QStringLiteral("Dul")}, this);
    m_language = combo({all, QStringLiteral("İngilizce"), QStringLiteral("Almanca"),
                        QStringLiteral("Fransızca"), QStringLiteral("Diğer"), QStringLiteral("Yok")},
                       this);
    m_licence = combo({all, QStringLiteral("Olanlar"), QStringLiteral("Olmayanlar")}, this);
    m_registry = new QLineEdit(this);

    // lists, listCaptions and the m_lists slots share one order. filter() reads slot 0 as the
    // group and slots 1 to 5 as department, service, job, status and company, so these three must
    // be changed together.
    const OrgList lists[6] = {OrgList::Group, OrgList::Department, OrgList::Service,
                              OrgList::Job,   OrgList::Status,     OrgList::Company};
    const QString listCaptions[6] = {QStringLiteral("Grubu"),  QStringLiteral("Bölümü"),
                                     QStringLiteral("Servis"), QStringLiteral("Görev"),
                                     QStringLiteral("Durum"),  QStringLiteral("Firma")};
    for (int i = 0; i < 6; ++i) {
        m_lists[i] = new ChoiceBox(this);
        const OrgList list = lists[i];
        ChoiceBox *box = m_lists[i];
        // Each box is filled with the entries of its own list from the session's dmod, using one
        // guarded call per list.
        WindowKit::guarded(m_session, [&] { box->setEntries(OrgLists::entries(m_session.dmod(), list)); });
    }

    auto *filters = new QGridLayout;
    const QList<std::pair<QString, QWidget *>> fields = {
        {QStringLiteral("Ad Soyad"), m_firstName},
        {QString(), m_surname},
        {QStringLiteral("Cinsiyeti"), m_sex},
        {QStringLiteral("Kan Grubu"), m_blood},
        {QStringLiteral("Kart No"), m_card},
        {QStringLiteral("Yaş"), m_age},
        {QStringLiteral("Eğitim Durumu"), m_education},
        {QStringLiteral("Askerlik"), m_military},
        {QStringLiteral("Medeni Hali"), m_marital},
        {QStringLiteral("Yabancı Dil"), m_language},
        {QStringLiteral("Ehliyet"), m_licence},
        {QStringLiteral("Sicil No"), m_registry},
        {listCaptions[0], m_lists[0]},
        {listCaptions[1], m_lists[1]},
        {listCaptions[2], m_lists[2]},
        {listCaptions[3], m_lists[3]},
        {listCaptions[4], m_lists[4]},
        {listCaptions[5], m_lists[5]},
    };
    // Six fields go on each grid row, each taking a label column and a widget column. For example,
    // field 7 (Askerlik) goes to row 1, columns 2 and 3. The surname field gets an empty label so
    // it sits right after the first name.
    for (int i = 0; i < fields.size(); ++i) {
        filters->addWidget(new QLabel(fields[i].first, this), i / 6, (i % 6) * 2);
        filters->addWidget(fields[i].second, i / 6, (i % 6) * 2 + 1);
    }

    // The month and year pointers are taken by reference so the lambda sets m_hireMonth/m_hireYear
    // or m_leaveMonth/m_leaveYear directly.
    auto monthGroup = [this](const QString &title, QComboBox *&month, QComboBox *&year, MonthField field) {
        auto *group = new QGroupBox(title, this);
        month = combo(Months, group);
        // Preselects the current month, following the index = month - 1 rule of Months.
        month->setCurrentIndex(QDate::currentDate().month() - 1);
        year = yearBox(group);
        auto *show = new QPushButton(QStringLiteral("Göster"), group);
        // These month and year combos are not connected to reload(). Only this button applies
        // them, passing which date the month refers to.
        connect(show, &QPushButton::clicked, this, [this, field] { reload(field); });
        auto *layout = new QHBoxLayout(group);
        layout->addWidget(month);
        layout->addWidget(year);
        layout->addWidget(show);
        return group;
    };
    QGroupBox *hire =
        monthGroup(QStringLiteral(" İşe Giriş Tarihi "), m_hireMonth, m_hireYear, MonthField::Hire);
    QGroupBox *leave =
        monthGroup(QStringLiteral(" İşten Çıkış Tarihi "), m_leaveMonth, m_leaveYear, MonthField::Leave);

    auto *orderGroup = new QGroupBox(QStringLiteral(" Sıralam Şekli "), this);
    // The entry order here is the order cast to Order in filter(); the same holds for m_grouping
    // and Grouping.
    m_order = combo({QStringLiteral("Kart No"), QStringLiteral("Adı"), QStringLiteral("İşe Giriş Tarihi"),
                     QStringLiteral("Sicil Numarası")},
                    orderGroup);
    m_grouping = combo({QStringLiteral("Hiçbiri"), QStringLiteral("Bölüme Göre Grupla"),
                        QStringLiteral("Gruba Göre Grupla"), QStringLiteral("Servise Göre Grupla"),
                        QStringLiteral("Göreve Göre Grupla"), QStringLiteral("Duruma Göre Grupla"),
                        QStringLiteral("Firmaya Göre Grupla")},
                       orderGroup);
    auto *orderLayout = new QFormLayout(orderGroup);
    orderLayout->addRow(QString(), m_order);
    orderLayout->addRow(QStringLiteral("Gruplama"), m_grouping);

    auto *periodRow = new QHBoxLayout;
    periodRow->addWidget(hire);
    periodRow->addWidget(leave);
    periodRow->addWidget(orderGroup);

    QStringList headers;
    for (const ScreenColumn &column : screenColumns())
        headers << QString::fromUtf8(column.caption);
    // One model column per screen column, in screenColumns() order, which is also the order of the
    // flags in m_shown.
    m_model = new ListModel(headers, this);
    m_grid = WindowKit::gridView(m_model, this);
    m_status = new QLabel(this);

    auto *report = new QPushButton(QStringLiteral("Rapor"), this);
    report->setObjectName(QStringLiteral("reportButton"));
    auto *settings = new QPushButton(QStringLiteral("Ayarlar"), this);
    auto *transfer = new QPushButton(QStringLiteral("Aktar"), this);
    auto *close = new QPushButton(QStringLiteral("Kapat"), this);
    connect(report, &QPushButton::clicked, this, &TPerListF::openReport);
    connect(settings, &QPushButton::clicked, this, &TPerListF::chooseColumns);
    connect(transfer, &QPushButton::clicked, this, &TPerListF::exportList);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *commands = new QHBoxLayout;
    commands->addWidget(report);
    commands->addWidget(settings);
    commands->addWidget(transfer);
    commands->addStretch();
    commands->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(periodRow);
    // Stretch factor 1 gives the grid all extra height.
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_status);
    layout->addLayout(commands);

    // Every change of a filter reloads the list.
    for (QLineEdit *edit : {m_firstName, m_surname, m_card, m_registry})
        connect(edit, &QLineEdit::textChanged, this, [this] { reload(); });
    // Signals are connected only now, after every widget has its items and start values, so
    // building the dialog triggers no reload; the reload() call below loads the list once.
    for (QComboBox *box : {m_sex, m_blood, m_age, m_education, m_military, m_marital, m_language, m_licence,
                           m_order, m_grouping})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { reload(); });
    for (ChoiceBox *box : m_lists)
        connect(box, &QComboBox::currentIndexChanged, this, [this] { reload(); });

    // Saved flags are read before the first reload so the grid opens with the user's column
    // choice.
    m_shown = loadScreenChoice(optionsPath(m_session.settings()));
    applyColumns();
    reload();
    resize(1000, 650);
}

Filter TPerListF::filter() const
{
    Filter filter;
    filter.firstName = m_firstName->text();
    filter.surname = m_surname->text();
    // The combo index is cast straight to Sex, so index 0 ("Tümü") becomes Sex value 0; reordering
    // the entries changes the value sent.
    filter.sex = Sex(m_sex->currentIndex());
    filter.bloodGroup = chosenText(m_blood);
    // The validator keeps letters out: "00123" gives 123 and an empty field gives 0.
    filter.card = m_card->text().toInt();
    // Index 0 or no selection means no age filter (0); otherwise the text is parsed, e.g. index 3
    // shows "12" and gives 12.
    filter.age = m_age->currentIndex() <= 0 ? 0 : m_age->currentText().toInt();
    filter.education = chosenText(m_education);
    filter.military = chosenText(m_military);
    filter.marital = chosenText(m_marital);
    filter.language = chosenText(m_language);
    // As with Sex, the licence choice is the raw combo index cast to Licence.
    filter.licence = Licence(m_licence->currentIndex());
    filter.lists.group = m_lists[0]->code();
    filter.lists.department = m_lists[1]->code();
    filter.lists.service = m_lists[2]->code();
    filter.lists.job = m_lists[3]->code();
    filter.lists.status = m_lists[4]->code();
    filter.lists.company = m_lists[5]->code();
    filter.registryNo = m_registry->text();
    // qMax turns a missing current item (-1) into the first order or grouping instead of a
    // negative enum value.
    filter.order = Order(qMax(0, m_order->currentIndex()));
    filter.grouping = Grouping(qMax(0, m_grouping->currentIndex()));
    return filter;
}

void TPerListF::reload(MonthField month)
{
    Filter current = filter();
    // Every reload sets the month field, so a plain reload() with None drops any month filter an
    // earlier Göster click applied.
    current.monthField = month;
    if (month == MonthField::Hire) {
        // The month comes from the index (index 2 gives month 3) and the year from the item data
        // set in yearBox.
        current.month = m_hireMonth->currentIndex() + 1;
        current.year = m_hireYear->currentData().toInt();
    } else if (month == MonthField::Leave) {
        current.month = m_leaveMonth->currentIndex() + 1;
        current.year = m_leaveYear->currentData().toInt();
    }
    WindowKit::guarded(
        m_session, [&] { m_rows = PersonnelList::rows(m_session.dmod(), current, QDate::currentDate()); });
    m_model->setRows(m_rows);
    // The count shown is the size of m_rows after this reload.
    m_status->setText(QStringLiteral(" Listelenen Personel Sayısı : ") + QString::number(m_rows.size()));
}

void TPerListF::applyColumns()
{
    // A column beyond the end of m_shown stays visible: with 10 flags and 12 model columns,
    // columns 10 and 11 are shown.
    for (int i = 0; i < m_model->columnCount(); ++i)
        m_grid->setColumnHidden(i, i < m_shown.size() && !m_shown.at(i));
}

void TPerListF::chooseColumns()
{
    // Works on a copy so a cancelled dialog leaves both m_shown and the saved file untouched.
    QList<bool> shown = m_shown;
    if (!chooseScreenColumns(this, shown))
        return;
    m_shown = shown;
    // The choice is written to the session's options file before it is applied, and the
    // constructor loads it from there.
    saveScreenChoice(optionsPath(m_session.settings()), m_shown);
    applyColumns();
}

void TPerListF::exportList()
{
    // Exports the rows of the last reload limited to the columns flagged in m_shown; no new query
    // is made.
    GridExport::run(m_session, this, visibleTable(m_rows, m_shown), QString(), false,
                    Spreadsheet::PersonnelListXlsFilter);
}

void TPerListF::openReport()
{
    if (!CheckRight(m_session, QStringLiteral("RAPOR")))
        return;
    // Rows and column flags are those of the last reload. filter() is rebuilt here only to read
    // the grouping, taken from the combo as it is now.
    TPLDuzenleF window(m_session, m_rows, m_shown, filter().grouping, this);
    window.exec();
}
