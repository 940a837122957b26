/*
 * Builds the shift definition page. A one-column grid lists shifts by name, and the fields of the
 * selected shift sit below it. Clock fields are laid out in pairs, and a tab widget follows. One
 * tab holds six payroll bands, the required time, penalties and calculation options; the other
 * holds eight breaks. loadRecord and clearFields both fill every widget from a ShiftEntry through
 * showEntry, and storeFields reads the widgets back into m_rules.entry. focusField turns a
 * ShiftRules field id into a widget, switching tabs so the widget can take the focus.
 */
#include "Tpuanbilgif.h"

#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"
#include "widgets/WindowKit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Each call opens the window modally on the stack and destroys it when exec returns.
const WindowRegistration registration(Commands::Shifts, [](Session &session, QWidget *parent) {
    Tpuanbilgif window(session, parent);
    window.exec();
});

// Durations of a shift: hours and minutes, blanks shown as '0'.
QLineEdit *durationField(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    // The mask asks for four digits around a colon, and unfilled positions show as '0'. So
    // displayText, which storeFields uses, returns "00:00" for an untouched field.
    edit->setInputMask(QStringLiteral("99:99;0"));
    edit->setMaximumWidth(60);
    return edit;
}

// Percentages of up to three digits; a blank field is 0.
QLineEdit *percentField(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setValidator(new QIntValidator(0, 999, edit));
    edit->setMaxLength(3);
    edit->setMaximumWidth(45);
    return edit;
}

void setName(QWidget *widget, const QString &objectName, int number = 0)
{
    // A positive number is appended to the name, so ("bandStart", 3) gives "bandStart3". The
    // default 0 leaves the name as given.
    widget->setObjectName(number > 0 ? objectName + QString::number(number) : objectName);
}

} // namespace

ShiftsPage::ShiftsPage(Session &session, QWidget *parent)
    : DefinitionPage(session.dialogs(), AllCommands, parent)
    , m_rules(session.dmod(), session.dialogs())
    , m_dmod(session.dmod())
    , m_name(textField(30, true, this))
    , m_entry(Fields::clockEdit(this))
    , m_lateEntry(Fields::clockEdit(this))
    , m_earlyEntry(Fields::clockEdit(this))
    , m_exit(Fields::clockEdit(this))
    , m_earlyExit(Fields::clockEdit(this))
    , m_lateExit(Fields::clockEdit(this))
    , m_turnOver(Fields::clockEdit(this))
    , m_dayEnd(Fields::clockEdit(this))
    , m_pages(new QTabWidget(this))
    , m_bandsPage(nullptr)
    , m_breaksPage(nullptr)
{
    setName(m_name, QStringLiteral("name"));
    setName(m_entry, QStringLiteral("entry"));
    setName(m_lateEntry, QStringLiteral("lateEntry"));
    setName(m_earlyEntry, QStringLiteral("earlyEntry"));
    setName(m_exit, QStringLiteral("exit"));
    setName(m_earlyExit, QStringLiteral("earlyExit"));
    setName(m_lateExit, QStringLiteral("lateExit"));
    setName(m_turnOver, QStringLiteral("turnOver"));
    setName(m_dayEnd, QStringLiteral("dayEnd"));

    fieldsLayout()->addRow(QStringLiteral("Puantaj Tablosu Adı"), m_name);
    auto *times = new QGridLayout;
    const QList<QPair<QString, QLineEdit *>> clockFields{
        {QStringLiteral("İçeri Giriş Saati"), m_entry},
        {QStringLiteral("Dışarı Çıkış Saati"), m_exit},
        {QStringLiteral("Geç Gelme Toleransı"), m_lateEntry},
        {QStringLiteral("Erken Çıkma Toleransı"), m_earlyExit},
        {QStringLiteral("Erken Gelme Toleransı"), m_earlyEntry},
        {QStringLiteral("Geç Çıkma Toleransı"), m_lateExit},
        {QStringLiteral("Gün Dönüm Saati"), m_turnOver},
        {QStringLiteral("Gün Bitiş Saati"), m_dayEnd},
    };
    // Each entry takes two grid columns, label then field, with two entries per row. Index i lands
    // on row i/2 in columns (i%2)*2 and the one after it. So i=5, late exit, sits on row 2 in
    // columns 2 and 3, beside early entry.
    for (int i = 0; i < clockFields.size(); ++i) {
        const int row = i / 2;
        const int column = (i % 2) * 2;
        times->addWidget(new QLabel(clockFields.at(i).first, this), row, column);
        times->addWidget(clockFields.at(i).second, row, column + 1);
    }
    // Stretching the empty fifth column keeps the four label and field columns at their natural
    // width on the left.
    times->setColumnStretch(4, 1);
    fieldsLayout()->addRow(times);

    // The tab pages are kept so focusField can switch to the one that holds a field.
    m_bandsPage = bandsPage();
    m_breaksPage = breaksPage();
    m_pages->addTab(m_bandsPage, QStringLiteral("Çalışma Saatleri"));
    m_pages->addTab(m_breaksPage, QStringLiteral("Molalar"));
    fieldsLayout()->addRow(m_pages);
}

QWidget *ShiftsPage::bandsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);

    auto *bands = new QGridLayout;
    const QStringList titles{QStringLiteral("Bordro Alanı"), QStringLiteral("Başlama"),
                             QStringLiteral("Bitiş"), QStringLiteral("Min."), QStringLiteral("Mak.")};
    for (int column = 0; column < titles.size(); ++column)
        bands->addWidget(new QLabel(titles.at(column), page), 0, column);
    // Row 0 holds the titles, so band i sits on grid row i+1.
    for (int i = 0; i < 6; ++i) {
        BandLine &line = m_bands[i];
        // The whole line is assigned in member order: payroll field choice, start, end, minimum,
        // maximum. focusField's parts array relies on the same order.
        line = {new ChoiceBox(page), Fields::clockEdit(page), Fields::clockEdit(page), durationField(page),
                durationField(page)};
        setName(line.field, QStringLiteral("bandField"), i + 1);
        setName(line.start, QStringLiteral("bandStart"), i + 1);
        setName(line.end, QStringLiteral("bandEnd"), i + 1);
        setName(line.minimum, QStringLiteral("bandMinimum"), i + 1);
        setName(line.maximum, QStringLiteral("bandMaximum"), i + 1);
        bands->addWidget(line.field, i + 1, 0);
        bands->addWidget(line.start, i + 1, 1);
        bands->addWidget(line.end, i + 1, 2);
        bands->addWidget(line.minimum, i + 1, 3);
        bands->addWidget(line.maximum, i + 1, 4);
    }
    bands->setColumnStretch(0, 1);
    layout->addLayout(bands);

    auto *required = new QFormLayout;
    m_required = durationField(page);
    m_absencePenalty = durationField(page);
    setName(m_required, QStringLiteral("required"));
    setName(m_absencePenalty, QStringLiteral("absencePenalty"));
    required->addRow(QStringLiteral("Çalışılması Gereken Süre"), m_required);
    required->addRow(QStringLiteral("Devamsızlığa Verilecek Ceza"), m_absencePenalty);
    layout->addLayout(required);

    auto *penalties = new QGroupBox(QStringLiteral(" Ceza Kesintileri "), page);
    auto *penaltyFields = new QFormLayout(penalties);
    m_latePercent = percentField(penalties);
    m_missingPercent = percentField(penalties);
    m_earlyPercent = percentField(penalties);
    setName(m_latePercent, QStringLiteral("latePercent"));
    setName(m_missingPercent, QStringLiteral("missingPercent"));
    setName(m_earlyPercent, QStringLiteral("earlyPercent"));
    penaltyFields->addRow(QStringLiteral("Geç Kalma Cezası %"), m_latePercent);
    penaltyFields->addRow(QStringLiteral("Eksik Süre Cezası %"), m_missingPercent);
    penaltyFields->addRow(QStringLiteral("Erken Çıkma Cezası %"), m_earlyPercent);
    layout->addWidget(penalties);

    auto *options = new QGroupBox(QStringLiteral(" Hesaplama Seçenekleri "), page);
    auto *optionRows = new QVBoxLayout(options);
    auto *fullDay = new QHBoxLayout;
    m_fullDayField = new ChoiceBox(options);
    m_fullDayThreshold = durationField(options);
    setName(m_fullDayField, QStringLiteral("fullDayField"));
    setName(m_fullDayThreshold, QStringLiteral("fullDayThreshold"));
    // Stretch factor 1 gives the choice box the spare width of the row.
    fullDay->addWidget(m_fullDayField, 1);
    fullDay->addWidget(m_fullDayThreshold);
    fullDay->addWidget(new QLabel(QStringLiteral("Alanı Büyükse"), options));
    optionRows->addLayout(fullDay);
    optionRows->addWidget(new QLabel(QStringLiteral("Çalışmaya 1 (Bir) Tam Gün Ekle"), options));
    m_normalFirst =
        new QCheckBox(QStringLiteral("Önce Normal Çalışmasını Daha Sonra Fazla Mesaisini Ver"), options);
    m_nextDay = new QCheckBox(QStringLiteral("Çalışmayı Bir Sonraki Güne Say"), options);
    setName(m_normalFirst, QStringLiteral("normalFirst"));
    setName(m_nextDay, QStringLiteral("nextDay"));
    optionRows->addWidget(m_normalFirst);
    optionRows->addWidget(m_nextDay);
    layout->addWidget(options);
    layout->addStretch();
    return page;
}

QWidget *ShiftsPage::breaksPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *breaks = new QGridLayout;
    const QStringList titles{QStringLiteral("Mola Adı"), QStringLiteral("Başlama Saati"),
                             QStringLiteral("Bitiş Saati")};
    for (int column = 0; column < titles.size(); ++column)
        breaks->addWidget(new QLabel(titles.at(column), page), 0, column);
    // Eight break lines sit on rows 1 to 8, under the title row.
    for (int i = 0; i < 8; ++i) {
        BreakLine &line = m_breaks[i];
        line = {textField(20, true, page), Fields::clockEdit(page), Fields::clockEdit(page)};
        setName(line.name, QStringLiteral("breakName"), i + 1);
        setName(line.start, QStringLiteral("breakStart"), i + 1);
        setName(line.end, QStringLiteral("breakEnd"), i + 1);
        breaks->addWidget(line.name, i + 1, 0);
        breaks->addWidget(line.start, i + 1, 1);
        breaks->addWidget(line.end, i + 1, 2);
    }
    breaks->setColumnStretch(0, 1);
    layout->addLayout(breaks);
    layout->addStretch();
    return page;
}

QList<DefinitionPage::GridColumn> ShiftsPage::gridColumns() const
{
    // The grid lists shifts by name only.
    return {{Shift::NameColumn, QStringLiteral("Puantaj Tablosu Adı")}};
}

void ShiftsPage::reloadLists()
{
    // The payroll field names are read once, and the same list goes to all six band choices and to
    // the full-day choice.
    const QList<std::pair<int, QString>> entries = loadPayrollFieldNames(m_dmod);
    for (const BandLine &line : m_bands)
        line.field->setEntries(entries);
    m_fullDayField->setEntries(entries);
}

void ShiftsPage::loadRecord(const QSqlRecord &record)
{
    // The record becomes a Shift and then a ShiftEntry before filling the widgets. clearFields
    // uses the same filler with a default ShiftEntry, so both paths set every widget.
    showEntry(ShiftRules::toEntry(shiftFromRecord(record)));
}

void ShiftsPage::clearFields()
{
    showEntry(ShiftEntry());
}

void ShiftsPage::showEntry(const ShiftEntry &entry)
{
    m_name->setText(entry.name);
    m_entry->setText(entry.entry);
    m_lateEntry->setText(entry.lateEntry);
    m_earlyEntry->setText(entry.earlyEntry);
    m_exit->setText(entry.exit);
    m_earlyExit->setText(entry.earlyExit);
    m_lateExit->setText(entry.lateExit);
    m_turnOver->setText(entry.turnOver);
    m_dayEnd->setText(entry.dayEnd);
    for (int i = 0; i < 6; ++i) {
        const ShiftEntry::Band &band = entry.bands[i];
        m_bands[i].field->setCode(band.field);
        m_bands[i].start->setText(band.start);
        m_bands[i].end->setText(band.end);
        m_bands[i].minimum->setText(band.minimum);
        m_bands[i].maximum->setText(band.maximum);
    }
    for (int i = 0; i < 8; ++i) {
        m_breaks[i].name->setText(entry.breaks[i].name);
        m_breaks[i].start->setText(entry.breaks[i].start);
        m_breaks[i].end->setText(entry.breaks[i].end);
    }
    m_required->setText(entry.required);
    m_absencePenalty->setText(entry.absencePenalty);
    // Percentages are shown as numbers, so 0 appears as "0" rather than as a blank field.
    m_latePercent->setText(QString::number(entry.latePercent));
    m_missingPercent->setText(QString::number(entry.missingPercent));
    m_earlyPercent->setText(QString::number(entry.earlyPercent));
    m_fullDayField->setCode(entry.fullDayField);
    m_fullDayThreshold->setText(entry.fullDayThreshold);
    m_normalFirst->setChecked(entry.normalFirst);
    m_nextDay->setChecked(entry.nextDay);
}

void ShiftsPage::storeFields()
{
    // Fills m_rules.entry in place. Names are read with text(); clock and duration fields are read
    // with displayText, which keeps the mask's placeholders, so an untouched duration gives
    // "00:00".
    ShiftEntry &entry = m_rules.entry;
    entry.name = m_name->text();
    entry.entry = m_entry->displayText();
    entry.lateEntry = m_lateEntry->displayText();
    entry.earlyEntry = m_earlyEntry->displayText();
    entry.exit = m_exit->displayText();
    entry.earlyExit = m_earlyExit->displayText();
    entry.lateExit = m_lateExit->displayText();
    entry.turnOver = m_turnOver->displayText();
    entry.dayEnd = m_dayEnd->displayText();
    for (int i = 0; i < 6; ++i) {
        const BandLine &line = m_bands[i];
        entry.bands[i] = {line.field->code(), line.start->displayText(), line.end->displayText(),
                          line.minimum->displayText(), line.maximum->displayText()};
    }
    for (int i = 0; i < 8; ++i) {
        const BreakLine &line = m_breaks[i];
        entry.breaks[i] = {line.name->text(), line.start->displayText(), line.end->displayText()};
    }
    entry.required = m_required->displayText();
    entry.absencePenalty = m_absencePenalty->displayText();
    // A blank percentage converts to 0, and the validator keeps any typed value within 0..999.
    entry.latePercent = m_latePercent->text().toInt();
    entry.missingPercent = m_missingPercent->text().toInt();
    entry.earlyPercent = m_earlyPercent->text().toInt();
    entry.fullDayField = m_fullDayField->code();
    entry.fullDayThreshold = m_fullDayThreshold->displayText();
    entry.normalFirst = m_normalFirst->isChecked();
    entry.nextDay = m_nextDay->isChecked();
}

QWidget *ShiftsPage::firstField() const
{
    return m_name;
}

void ShiftsPage::focusField(int field)
{
    QWidget *target = m_name;
    // Break ids are tested first because they start above the band ids. In the other order, every
    // break id would also pass the band test.
    if (field >= ShiftRules::breakField(1, ShiftRules::BreakName)) {
        // Ids are treated as counting on from the first break's name, 10 per line. So offset/10
        // picks the line and offset%10 the part: offset 23 is the third break, part 3. Parts other
        // than BreakStart and BreakEnd fall back to the name, and the clamp keeps a too-large
        // offset on the eighth line.
        const int offset = field - ShiftRules::breakField(1, ShiftRules::BreakName);
        const BreakLine &line = m_breaks[qBound(0, offset / 10, 7)];
        const int part = offset % 10;
        target = part == ShiftRules::BreakStart ? line.start
                 : part == ShiftRules::BreakEnd ? line.end
                                                : line.name;
        // The tab is switched so the target is visible, since a hidden widget does not take the
        // focus until it is shown.
        m_pages->setCurrentWidget(m_breaksPage);
    } else if (field >= ShiftRules::bandField(1, ShiftRules::BandPayrollField)) {
        const int offset = field - ShiftRules::bandField(1, ShiftRules::BandPayrollField);
        const BandLine &line = m_bands[qBound(0, offset / 10, 5)];
        QWidget *const parts[] = {line.field, line.start, line.end, line.minimum, line.maximum};
        // Remainders 0 to 4 pick field, start, end, minimum and maximum. Clamping maps offset 75
        // to the sixth band's maximum instead of reading past the arrays.
        target = parts[qBound(0, offset % 10, 4)];
        m_pages->setCurrentWidget(m_bandsPage);
    } else {
        switch (field) {
        case ShiftRules::Entry:
            target = m_entry;
            break;
        case ShiftRules::LateEntry:
            target = m_lateEntry;
            break;
        case ShiftRules::EarlyEntry:
            target = m_earlyEntry;
            break;
        case ShiftRules::Exit:
            target = m_exit;
            break;
        case ShiftRules::EarlyExit:
            target = m_earlyExit;
            break;
        case ShiftRules::LateExit:
            target = m_lateExit;
            break;
        case ShiftRules::TurnOver:
            target = m_turnOver;
            break;
        case ShiftRules::DayEnd:
            target = m_dayEnd;
            break;
        // These three fields sit on the bands tab, so that tab is brought forward; the clock
        // fields above sit outside the tabs.
        case ShiftRules::Required:
            target = m_required;
            m_pages->setCurrentWidget(m_bandsPage);
            break;
        case ShiftRules::AbsencePenalty:
            target = m_absencePenalty;
            m_pages->setCurrentWidget(m_bandsPage);
            break;
        case ShiftRules::FullDayThreshold:
            target = m_fullDayThreshold;
            m_pages->setCurrentWidget(m_bandsPage);
            break;
        // Any other id leaves the focus on the name field.
        default:
            break;
        }
    }
    target->setFocus();
}

Tpuanbilgif::Tpuanbilgif(Session &session, QWidget *parent)
    : DefinitionWindow(QStringLiteral("Günlük Çalışma Saatleri"), parent)
{
    // Only one page is added, with no title argument.
    addPage(new ShiftsPage(session, this));
}
