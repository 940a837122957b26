/*
 * Builds the leave inputs that both leave windows share and keeps them consistent with each other.
 * The constructor parents every widget to the given window widget, while LeaveFields itself is
 * only a QObject holding the pointers. The window places the widgets with addChoices and addRows;
 * addAutoExit has to be called before addRows, because addRows gives the box a row only when it
 * already exists. form() reads every input into a LeaveForm and setForm() writes one back.
 * updateEnabled() runs after each change of kind or automatic exit and again after setForm().
 */
#include "LeaveFields.h"

#include "convert/Conversions.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "widgets/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Hands the two new buttons back through the pointer references. Both buttons share the box as
// their parent, so Qt's auto-exclusive radio buttons make checking one uncheck the other.
QGroupBox *choiceBox(const QString &title, QRadioButton *&first, const QString &firstText,
                     QRadioButton *&second, const QString &secondText, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *layout = new QHBoxLayout(box);
    first = new QRadioButton(firstText, box);
    second = new QRadioButton(secondText, box);
    layout->addWidget(first);
    layout->addWidget(second);
    return box;
}

} // namespace

LeaveFields::LeaveFields(Session &session, QWidget *parent)
    : QObject(parent)
{
    // The pay type captions are the LeaveRecords::Paid and LeaveRecords::Unpaid texts themselves.
    // A new leave starts as unpaid.
    m_payBox = choiceBox(QStringLiteral(" İzin Tipi "), m_paid, LeaveRecords::Paid, m_unpaid,
                         LeaveRecords::Unpaid, parent);
    m_unpaid->setChecked(true);
    m_kindBox = choiceBox(QStringLiteral(" Süre "), m_hourly, QStringLiteral("Saatlik İzin"), m_fullDay,
                          QStringLiteral("Tam Günlük İzin"), parent);
    // Hourly is checked before the toggled connection below exists, so the explicit
    // updateEnabled() call at the end of the constructor applies the starting state.
    m_hourly->setChecked(true);
    m_startDate = Fields::dateEdit(parent);
    m_endDate = Fields::dateEdit(parent);
    m_startTime = Fields::clockEdit(parent);
    m_endTime = Fields::clockEdit(parent);
    m_credited = new QLineEdit(parent);
    // Each position needs a digit in hh:mm form. Blank positions show as '0', so an untouched
    // field reads "00:00" through displayText().
    m_credited->setInputMask(QStringLiteral("99:99;0"));
    m_credited->setMaximumWidth(70);
    m_reason = new QComboBox(parent);
    m_reason->setEditable(true);
    m_reason->addItems(LeaveRecords::reasons());
    m_reason->lineEdit()->setMaxLength(LeaveRecords::ReasonLength);
    // This is real edit text, not a placeholder: form() returns it as the reason unless the user
    // types another.
    m_reason->setEditText(QStringLiteral("Belirtin"));
    m_field = new ChoiceBox(parent);
    // The choices are the payroll field names read through the session's data module.
    WindowKit::guarded(session, [&] { m_field->setNames(LeaveRecords::fieldNames(session.dmod())); });

    // Each input gets a fixed object name so it can be looked up by name.
    const std::pair<QWidget *, const char *> names[] = {
        {m_paid, "paid"},           {m_unpaid, "unpaid"},       {m_hourly, "hourly"},
        {m_fullDay, "fullDay"},     {m_startDate, "startDate"}, {m_endDate, "endDate"},
        {m_startTime, "startTime"}, {m_endTime, "endTime"},     {m_credited, "credited"},
        {m_reason, "reason"},       {m_field, "field"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    // Only the hourly button is connected. The two kind buttons are exclusive, so any switch of
    // kind also toggles this one.
    connect(m_hourly, &QRadioButton::toggled, this, &LeaveFields::updateEnabled);
    updateEnabled();
}

void LeaveFields::addAutoExit(QWidget *parent)
{
    // The end time now also depends on this box, so the enabled states are worked out again.
    m_autoExit = new QCheckBox(QStringLiteral("Otomatik Çıkış Tamamlama"), parent);
    m_autoExit->setObjectName(QStringLiteral("autoExit"));
    connect(m_autoExit, &QCheckBox::toggled, this, &LeaveFields::updateEnabled);
    updateEnabled();
}

void LeaveFields::addRows(QFormLayout *form, const QString &startCaption, bool withEndDate,
                          const QString &fieldCaption)
{
    // The caller supplies the start date and field captions. Without a date range the end date is
    // hidden rather than left out: form() still reads it and setForm() still writes it.
    form->addRow(startCaption, m_startDate);
    if (withEndDate)
        form->addRow(QStringLiteral("Bitiş Tarihi"), m_endDate);
    else
        m_endDate->hide();
    form->addRow(QStringLiteral("Başlangıç Saati"), m_startTime);
    form->addRow(QStringLiteral("Bitiş Saati"), m_endTime);
    if (m_autoExit)
        form->addRow(QString(), m_autoExit);
    form->addRow(QStringLiteral("Hakedilen Süre"), m_credited);
    form->addRow(QStringLiteral("Mazeret"), m_reason);
    form->addRow(fieldCaption, m_field);
}

void LeaveFields::addChoices(QBoxLayout *layout)
{
    layout->addWidget(m_payBox);
    layout->addWidget(m_kindBox);
}

void LeaveFields::updateEnabled()
{
    // Hourly leave enables the start and end times and disables the end date and the credited
    // time; full-day leave does the reverse. A checked automatic exit box also turns the end time
    // off. Example: hourly with automatic exit checked leaves only the start time enabled.
    const bool byHours = m_hourly->isChecked();
    m_startTime->setEnabled(byHours);
    m_endTime->setEnabled(byHours && !(m_autoExit && m_autoExit->isChecked()));
    m_endDate->setEnabled(!byHours);
    m_credited->setEnabled(!byHours);
}

// Every input is read whatever its enabled state. The times and the credited duration are read as
// display texts, mask included. autoExit reads false in a window without the box.
LeaveForm LeaveFields::form() const
{
    LeaveForm form;
    form.paid = m_paid->isChecked();
    form.fullDay = m_fullDay->isChecked();
    form.startDate = m_startDate->date();
    form.endDate = m_endDate->date();
    form.startTime = m_startTime->displayText();
    form.endTime = m_endTime->displayText();
    form.credited = m_credited->displayText();
    form.reason = m_reason->currentText();
    form.fieldName = m_field->name();
    form.autoExit = m_autoExit && m_autoExit->isChecked();
    return form;
}

void LeaveFields::setForm(const LeaveForm &form)
{
    (form.paid ? m_paid : m_unpaid)->setChecked(true);
    (form.fullDay ? m_fullDay : m_hourly)->setChecked(true);
    m_startDate->setDate(form.startDate);
    m_endDate->setDate(form.endDate);
    Fields::setClockMinutes(m_startTime, TimeToMinutes(form.startTime));
    Fields::setClockMinutes(m_endTime, TimeToMinutes(form.endTime));
    // A negative credited time is shown as zero. Minutes are split into zero-padded hours and
    // minutes, e.g. 135 becomes "02:15".
    const int creditedMinutes = qMax(TimeToMinutes(form.credited), 0);
    m_credited->setText(QStringLiteral("%1:%2")
                            .arg(creditedMinutes / 60, 2, 10, QLatin1Char('0'))
                            .arg(creditedMinutes % 60, 2, 10, QLatin1Char('0')));
    m_reason->setEditText(form.reason);
    m_field->setName(form.fieldName);
    if (m_autoExit)
        m_autoExit->setChecked(form.autoExit);
    // Called explicitly because, when the kind and the box keep their state, no toggled signal
    // fires.
    updateEnabled();
}

// Input::None leaves the focus where it is.
void LeaveFields::focus(LeaveRecords::Input input)
{
    switch (input) {
    case LeaveRecords::Input::Credited:
        m_credited->setFocus();
        break;
    case LeaveRecords::Input::StartTime:
        m_startTime->setFocus();
        break;
    case LeaveRecords::Input::EndTime:
        m_endTime->setFocus();
        break;
    case LeaveRecords::Input::Field:
        m_field->setFocus();
        break;
    case LeaveRecords::Input::None:
        break;
    }
}
