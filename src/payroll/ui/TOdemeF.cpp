/*
 * Shows and saves one person's normal-work and overtime payment for a named period. The
 * constructor looks the period up by name, reads the earned amounts and any stored payment, and
 * builds read-only fields for the period, person and earnings next to editable amount and date
 * fields. Saving parses both amounts, reports the first one that is not a number, and writes the
 * payment under WindowKit::guarded. The dialog is accepted only when that write succeeds. pay()
 * and the personnel-record registration open it modally and turn acceptance into a bool for the
 * caller.
 */
#include "TOdemeF.h"

#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/WindowKit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Read-only and without keyboard focus, so Tab moves only between the editable payment fields.
QLineEdit *shownField(const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QString amountText(double value)
{
    // Always two fraction digits in the locale from Fields::turkish(), so a whole amount such as
    // 1500 still shows two zero decimals. save() reads this text back through
    // Payments::parseAmount.
    return Fields::turkish().toString(value, 'f', 2);
}

QString shownDate(const std::optional<Payments::Period> &period, bool start)
{
    // Without a period both date fields stay empty.
    if (!period)
        return {};
    // Day and month get leading zeros because of the dd.MM.yyyy pattern.
    return (start ? period->start : period->end).toString(QStringLiteral("dd.MM.yyyy"));
}

// The personnel window's "Maaş ve Mesai Ödemesi" opens the payment of the period chosen there.
const PersonRecordRegistration payment(PersonRecordCommands::Payment, [](Session &session, QWidget *parent,
                                                                         const PersonRecord &person) {
    // Only the chosen record's card, names and period name are passed on, and the dialog's result
    // is returned unchanged.
    return TOdemeF::pay(session, parent, person.card, person.firstName, person.surname, person.periodName);
});

} // namespace

TOdemeF::TOdemeF(Session &session, const QString &card, const QString &firstName, const QString &surname,
                 const QString &periodName, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_card(card)
{
    setWindowTitle(QStringLiteral("Personel Maaş ve Mesai Ödemesi"));
    Payments::Earned earned;
    // Defaults for when the period is not found or loading does not complete: zero amounts dated
    // today.
    Payments::Payment payment{0, QDate::currentDate(), 0, QDate::currentDate()};
    WindowKit::guarded(session, [&] {
        m_period = Payments::periodByName(session.dmod(), periodName);
        // With no period of that name, earned and payment keep their defaults and the save button
        // is disabled below.
        if (!m_period)
            return;
        earned = Payments::earned(session.dmod(), card, *m_period);
        payment = Payments::load(session.dmod(), card, *m_period, QDate::currentDate());
    });

    m_periodStart = shownField(shownDate(m_period, true), this);
    m_periodEnd = shownField(shownDate(m_period, false), this);
    m_normalEarned = shownField(WindowKit::money(earned.normal), this);
    m_overtimeEarned = shownField(WindowKit::money(earned.overtime), this);
    // The paid amounts are free text and are not checked until save().
    m_normalPaid = new QLineEdit(amountText(payment.normal), this);
    m_normalDate = Fields::dateEdit(this, payment.normalDate);
    m_overtimePaid = new QLineEdit(amountText(payment.overtime), this);
    m_overtimeDate = Fields::dateEdit(this, payment.overtimeDate);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Dönem Başlangıç Tarihi"), m_periodStart);
    form->addRow(QStringLiteral("Dönem Bitiş Tarihi"), m_periodEnd);
    form->addRow(QStringLiteral("Kart Numarası"), shownField(card, this));
    form->addRow(QStringLiteral("Adı"), shownField(firstName, this));
    form->addRow(QStringLiteral("Soyadı"), shownField(surname, this));
    form->addRow(QStringLiteral("Maaş Hakedişi"), m_normalEarned);
    form->addRow(QStringLiteral("Maaş Ödemesi"), m_normalPaid);
    form->addRow(QStringLiteral("Ödeme Tarihi"), m_normalDate);
    form->addRow(QStringLiteral("Mesai Hakedişi"), m_overtimeEarned);
    form->addRow(QStringLiteral("Mesai Ödemesi"), m_overtimePaid);
    form->addRow(QStringLiteral("Ödeme Tarihi"), m_overtimeDate);

    m_saveButton = new QPushButton(QStringLiteral("Kaydet"), this);
    m_cancelButton = new QPushButton(QStringLiteral("İptal"), this);
    // Without its period there is nothing a payment could belong to.
    m_saveButton->setEnabled(m_period.has_value());
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);

    // Object names let each widget be looked up by name, for example with findChild.
    const std::pair<QObject *, const char *> names[] = {
        {m_periodStart, "periodStart"},   {m_periodEnd, "periodEnd"},
        {m_normalEarned, "normalEarned"}, {m_overtimeEarned, "overtimeEarned"},
        {m_normalPaid, "normalPaid"},     {m_normalDate, "normalDate"},
        {m_overtimePaid, "overtimePaid"}, {m_overtimeDate, "overtimeDate"},
        {m_saveButton, "saveButton"},     {m_cancelButton, "cancelButton"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(m_saveButton, &QPushButton::clicked, this, &TOdemeF::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TOdemeF::save()
{
    // Nothing can be stored without a period. The button is already disabled in that case, and
    // this check covers any other call.
    if (!m_period)
        return;
    const std::optional<double> normal = Payments::parseAmount(m_normalPaid->text());
    const std::optional<double> overtime = Payments::parseAmount(m_overtimePaid->text());
    // Picks the first amount that did not parse, normal pay before overtime. Only one error is
    // then shown, and focus goes to that field.
    QLineEdit *bad = !normal ? m_normalPaid : !overtime ? m_overtimePaid : nullptr;
    if (bad) {
        m_session.dialogs().error(QStringLiteral("Eksik Alan Bilgisi"),
                                  QStringLiteral("Ödeme tutarını sayı olarak girin."));
        // Focusing and selecting the bad amount lets the user overwrite it at once.
        bad->setFocus();
        bad->selectAll();
        return;
    }
    const Payments::Payment payment{*normal, m_normalDate->date(), *overtime, m_overtimeDate->date()};
    // The dialog closes as accepted only when guarded reports that the save completed. Otherwise
    // it stays open with the entered values.
    if (WindowKit::guarded(m_session, [&] { Payments::save(m_session.dmod(), m_card, *m_period, payment); }))
        accept();
}

bool TOdemeF::pay(Session &session, QWidget *parent, const QString &card, const QString &firstName,
                  const QString &surname, const QString &periodName)
{
    // Kept on the stack: exec() blocks until the user saves or cancels, and the window is
    // destroyed when pay() returns.
    TOdemeF window(session, card, firstName, surname, periodName, parent);
    return window.exec() == QDialog::Accepted;
}
