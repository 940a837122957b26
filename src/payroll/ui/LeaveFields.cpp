#include "LeaveFields.h"

#include "convert/Conversions.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "widgets/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace {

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
    payBox = choiceBox(QStringLiteral(" İzin Tipi "), paid, LeaveRecords::Paid, unpaid, LeaveRecords::Unpaid,
                       parent);
    unpaid->setChecked(true);
    kindBox = choiceBox(QStringLiteral(" Süre "), hourly, QStringLiteral("Saatlik İzin"), fullDay,
                        QStringLiteral("Tam Günlük İzin"), parent);
    hourly->setChecked(true);
    startDate = Fields::dateEdit(parent);
    endDate = Fields::dateEdit(parent);
    startTime = Fields::clockEdit(parent);
    endTime = Fields::clockEdit(parent);
    credited = new QLineEdit(parent);
    credited->setInputMask(QStringLiteral("99:99;0"));
    credited->setMaximumWidth(70);
    reason = new QComboBox(parent);
    reason->setEditable(true);
    reason->addItems(LeaveRecords::reasons());
    reason->lineEdit()->setMaxLength(LeaveRecords::ReasonLength);
    reason->setEditText(QStringLiteral("Belirtin"));
    field = new ChoiceBox(parent);
    WindowKit::guarded(session, [&] { field->setNames(LeaveRecords::fieldNames(session.dmod())); });

    connect(hourly, &QRadioButton::toggled, this, &LeaveFields::updateEnabled);
    updateEnabled();
}

void LeaveFields::addAutoExit(QWidget *parent)
{
    autoExit = new QCheckBox(QStringLiteral("Otomatik Çıkış Tamamlama"), parent);
    connect(autoExit, &QCheckBox::toggled, this, &LeaveFields::updateEnabled);
    updateEnabled();
}

void LeaveFields::updateEnabled()
{
    const bool byHours = hourly->isChecked();
    startTime->setEnabled(byHours);
    endTime->setEnabled(byHours && !(autoExit && autoExit->isChecked()));
    endDate->setEnabled(!byHours);
    credited->setEnabled(!byHours);
}

LeaveForm LeaveFields::form() const
{
    LeaveForm form;
    form.paid = paid->isChecked();
    form.fullDay = fullDay->isChecked();
    form.startDate = startDate->date();
    form.endDate = endDate->date();
    form.startTime = startTime->displayText();
    form.endTime = endTime->displayText();
    form.credited = credited->displayText();
    form.reason = reason->currentText();
    form.fieldName = field->name();
    form.autoExit = autoExit && autoExit->isChecked();
    return form;
}

void LeaveFields::setForm(const LeaveForm &form)
{
    (form.paid ? paid : unpaid)->setChecked(true);
    (form.fullDay ? fullDay : hourly)->setChecked(true);
    startDate->setDate(form.startDate);
    endDate->setDate(form.endDate);
    Fields::setClockMinutes(startTime, TimeToMinutes(form.startTime));
    Fields::setClockMinutes(endTime, TimeToMinutes(form.endTime));
    const int creditedMinutes = qMax(TimeToMinutes(form.credited), 0);
    credited->setText(QStringLiteral("%1:%2")
                          .arg(creditedMinutes / 60, 2, 10, QLatin1Char('0'))
                          .arg(creditedMinutes % 60, 2, 10, QLatin1Char('0')));
    reason->setEditText(form.reason);
    field->setName(form.fieldName);
    if (autoExit)
        autoExit->setChecked(form.autoExit);
    updateEnabled();
}

void LeaveFields::focus(LeaveRecords::Input input)
{
    switch (input) {
    case LeaveRecords::Input::Credited:
        credited->setFocus();
        break;
    case LeaveRecords::Input::StartTime:
        startTime->setFocus();
        break;
    case LeaveRecords::Input::EndTime:
        endTime->setFocus();
        break;
    case LeaveRecords::Input::Field:
        field->setFocus();
        break;
    case LeaveRecords::Input::None:
        break;
    }
}
