#include "Tgcduzeltf.h"

#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "widgets/WindowKit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace

Tgcduzeltf::Tgcduzeltf(Session &session, const Punches::ListRow &row, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_row{row.card,
            row.sequence,
            row.entryDate,
            row.exitDate,
            row.entryMinute,
            row.exitMinute,
            textOrNull(row.entryKind),
            textOrNull(row.exitKind)}
{
    setWindowTitle(QStringLiteral("Giriş Çıkış Düzeltme"));
    card = new QLineEdit(row.card, this);
    firstName = new QLineEdit(row.firstName, this);
    lastName = new QLineEdit(row.lastName, this);
    for (QLineEdit *edit : {card, firstName, lastName})
        edit->setReadOnly(true);
    // A half row shows the other half's date in the missing date field.
    const auto dateEdit = [this](const QDate &date) { return Fields::dateEdit(this, date); };
    entryDate = dateEdit(row.entryDate.isValid() ? row.entryDate : row.exitDate);
    exitDate = dateEdit(row.exitDate.isValid() ? row.exitDate : row.entryDate);
    entryTime = Fields::clockEdit(this);
    exitTime = Fields::clockEdit(this);
    Fields::setClockMinutes(entryTime, row.entryMinute.isNull() ? -1 : row.entryMinute.toInt());
    Fields::setClockMinutes(exitTime, row.exitMinute.isNull() ? -1 : row.exitMinute.toInt());

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kart Numarası"), card);
    form->addRow(QStringLiteral("Adı"), firstName);
    form->addRow(QStringLiteral("Soyadı"), lastName);
    form->addRow(QStringLiteral("Giriş Tarihi"), entryDate);
    form->addRow(QStringLiteral("Giriş Saati"), entryTime);
    form->addRow(QStringLiteral("Çıkış Tarihi"), exitDate);
    form->addRow(QStringLiteral("Çıkış Saati"), exitTime);
    auto *save = new QPushButton(QStringLiteral("K&aydet"), this);
    auto *cancel = new QPushButton(QStringLiteral("İp&tal"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &Tgcduzeltf::store);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    entryDate->setFocus();
}

void Tgcduzeltf::store()
{
    const Punches::ManualTimes times{entryDate->date(), Fields::clockMinutes(entryTime), exitDate->date(),
                                     Fields::clockMinutes(exitTime)};
    switch (Punches::checkManualTimes(m_session.dialogs(), times, -1)) {
    case Punches::CheckFocus::EntryDate:
        entryDate->setFocus();
        return;
    case Punches::CheckFocus::EntryTime:
        entryTime->setFocus();
        return;
    case Punches::CheckFocus::Persons:
    case Punches::CheckFocus::None:
        break;
    }
    WindowKit::guarded(m_session, [&] {
        if (Punches::correctPunch(m_session, m_row, times))
            accept();
    });
}
