/*
 * Defines the "Çalışma Grupları" window and its single page. Its fields are a group's name, period
 * and daily working time, terminal code, and five sub-group rows, each with a turn-over time, a
 * start clock, an end clock and a name. loadRecord shows a stored "__:__" clock as an empty field,
 * and storeFields writes displayText, so mask fillers are saved. focusField decodes a field number
 * into the widget to focus, including which of the five rows.
 */
#include "Tgrupf.h"

#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const WindowRegistration registration(Commands::Groups, [](Session &session, QWidget *parent) {
    Tgrupf window(session, parent);
    window.exec();
});

// Clock fields show "__:__" for no time.
void showClock(QLineEdit *edit, const QString &text)
{
    // The literal is the clock's empty masked form; clearing the field shows it empty, as a new
    // entry would.
    if (text == QStringLiteral("__:__"))
        edit->clear();
    else
        edit->setText(text);
}

} // namespace

GroupsPage::GroupsPage(Session &session, QWidget *parent)
    : DefinitionPage(session.dialogs(), AllCommands, parent)
    , m_rules(session.dmod(), session.dialogs())
    , m_name(textField(30, true, this))
    , m_periodTime(Fields::durationEdit(this))
    , m_dailyTime(new QLineEdit(this))
    , m_terminalCode(textField(10, false, this))
{
    m_name->setObjectName(QStringLiteral("name"));
    m_periodTime->setObjectName(QStringLiteral("periodTime"));
    m_dailyTime->setObjectName(QStringLiteral("dailyTime"));
    m_terminalCode->setObjectName(QStringLiteral("terminalCode"));
    // Same mask as the period page's times: unfilled digits show, and are stored, as '0'.
    m_dailyTime->setInputMask(QStringLiteral("99:99;0"));
    m_dailyTime->setMaximumWidth(60);

    fieldsLayout()->addRow(QStringLiteral("Grup Adı"), m_name);
    fieldsLayout()->addRow(QStringLiteral("Dönemlik Çalışma Saati"), m_periodTime);
    fieldsLayout()->addRow(QStringLiteral("Günlük Çalışma Saati"), m_dailyTime);
    fieldsLayout()->addRow(QStringLiteral("Aktarma İşleminde Kullanılacak Terminal Kodu"), m_terminalCode);

    auto *box = new QGroupBox(QStringLiteral(" Grubun Çalışma Saat Aralıkları "), this);
    auto *rows = new QGridLayout(box);
    // Row 0 holds these titles, so sub-group i sits on grid row i + 1.
    const QStringList titles{QStringLiteral("Gün Dön."), QStringLiteral("Giriş Saati"),
                             QStringLiteral("Çıkış Saati"), QStringLiteral("Çalışma Grubunun Adı")};
    for (int column = 0; column < titles.size(); ++column)
        rows->addWidget(new QLabel(titles.at(column), box), 0, column);
    for (int i = 0; i < 5; ++i) {
        m_turnOver[i] = Fields::clockEdit(box);
        m_start[i] = Fields::clockEdit(box);
        m_end[i] = Fields::clockEdit(box);
        m_subGroupName[i] = textField(30, true, box);
        // Object names run 1 to 5, matching the on-screen row rather than the array index.
        const QString n = QString::number(i + 1);
        m_turnOver[i]->setObjectName(QStringLiteral("turnOver") + n);
        m_start[i]->setObjectName(QStringLiteral("start") + n);
        m_end[i]->setObjectName(QStringLiteral("end") + n);
        m_subGroupName[i]->setObjectName(QStringLiteral("subGroupName") + n);
        rows->addWidget(m_turnOver[i], i + 1, 0);
        rows->addWidget(m_start[i], i + 1, 1);
        rows->addWidget(m_end[i], i + 1, 2);
        rows->addWidget(m_subGroupName[i], i + 1, 3);
    }
    fieldsLayout()->addRow(box);
}

QList<DefinitionPage::GridColumn> GroupsPage::gridColumns() const
{
    // The grid shows the record's "AD" column under "Grup Adı".
    return {{QStringLiteral("AD"), QStringLiteral("Grup Adı")}};
}

void GroupsPage::loadRecord(const QSqlRecord &record)
{
    const GroupRules::Entry shown = GroupRules::entryOf(record);
    m_name->setText(shown.name);
    m_periodTime->setText(shown.periodTime);
    m_dailyTime->setText(shown.dailyTime);
    m_terminalCode->setText(shown.terminalCode);
    for (int i = 0; i < 5; ++i) {
        showClock(m_turnOver[i], shown.turnOverTimes[i]);
        showClock(m_start[i], shown.windowStarts[i]);
        showClock(m_end[i], shown.windowEnds[i]);
        m_subGroupName[i]->setText(shown.subGroupNames[i]);
    }
}

void GroupsPage::clearFields()
{
    for (QLineEdit *edit : {m_name, m_periodTime, m_dailyTime, m_terminalCode})
        edit->clear();
    for (int i = 0; i < 5; ++i) {
        m_turnOver[i]->clear();
        m_start[i]->clear();
        m_end[i]->clear();
        m_subGroupName[i]->clear();
    }
}

void GroupsPage::storeFields()
{
    GroupRules::Entry &entry = m_rules.entry;
    entry.name = m_name->text();
    entry.periodTime = m_periodTime->displayText();
    entry.dailyTime = m_dailyTime->displayText();
    entry.terminalCode = m_terminalCode->text();
    for (int i = 0; i < 5; ++i) {
        // displayText keeps any mask fillers of an unfilled clock.
        entry.turnOverTimes[i] = m_turnOver[i]->displayText();
        entry.windowStarts[i] = m_start[i]->displayText();
        entry.windowEnds[i] = m_end[i]->displayText();
        entry.subGroupNames[i] = m_subGroupName[i]->text();
    }
}

QWidget *GroupsPage::firstField() const
{
    return m_name;
}

void GroupsPage::focusField(int field)
{
    // Sub-group row fields carry their row number 1 to 5 above the field's base number.
    const int row = field % 10 - 1;
    if (field > GroupRules::WindowEnd)
        m_end[row]->setFocus();
    else if (field > GroupRules::WindowStart)
        m_start[row]->setFocus();
    else if (field > GroupRules::TurnOver)
        m_turnOver[row]->setFocus();
    else if (field == GroupRules::PeriodTime)
        m_periodTime->setFocus();
    else if (field == GroupRules::DailyTime)
        m_dailyTime->setFocus();
    else
        m_name->setFocus();
}

Tgrupf::Tgrupf(Session &session, QWidget *parent)
    : DefinitionWindow(QStringLiteral("Çalışma Grupları"), parent)
{
    // The window holds this one page.
    addPage(new GroupsPage(session, this));
}
