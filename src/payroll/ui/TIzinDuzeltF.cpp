#include "TIzinDuzeltF.h"

#include "LeaveFields.h"
#include "payroll/LeaveRecords.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "widgets/WindowKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *readOnly(const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TIzinDuzeltF::TIzinDuzeltF(Session &session, const QString &card, const QString &firstName,
                           const QString &surname, int sequence, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_card(card)
    , m_sequence(sequence)
{
    setWindowTitle(QStringLiteral("İzin Formu"));
    cardEdit = readOnly(card, this);
    firstNameEdit = readOnly(firstName, this);
    surnameEdit = readOnly(surname, this);
    fields = new LeaveFields(m_session, this);
    fields->addAutoExit(this);
    fields->endDate->hide();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kart Numarası"), cardEdit);
    form->addRow(QStringLiteral("Adı"), firstNameEdit);
    form->addRow(QStringLiteral("Soyadı"), surnameEdit);
    form->addRow(QStringLiteral("İzin Tarihi"), fields->startDate);
    form->addRow(QStringLiteral("Başlangıç Saati"), fields->startTime);
    form->addRow(QStringLiteral("Bitiş Saati"), fields->endTime);
    form->addRow(QString(), fields->autoExit);
    form->addRow(QStringLiteral("Hakedilen Süre"), fields->credited);
    form->addRow(QStringLiteral("Mazeret"), fields->reason);
    form->addRow(QStringLiteral("Ekleneceği Bordro Alanı"), fields->field);

    saveButton = new QPushButton(QStringLiteral("Kaydet"), this);
    cancelButton = new QPushButton(QStringLiteral("İptal"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(fields->payBox);
    layout->addWidget(fields->kindBox);
    layout->addLayout(buttons);

    WindowKit::guarded(m_session, [&] {
        const LeaveRecords::StoredLeave stored = LeaveRecords::load(m_session.dmod(), card, sequence);
        if (!stored.card.isEmpty())
            fields->setForm(stored.form);
    });

    connect(saveButton, &QPushButton::clicked, this, &TIzinDuzeltF::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TIzinDuzeltF::save()
{
    const LeaveForm form = fields->form();
    const LeaveRecords::Input failed = LeaveRecords::check(m_session.dialogs(), form);
    if (failed != LeaveRecords::Input::None) {
        fields->focus(failed);
        return;
    }
    if (WindowKit::guarded(m_session,
                           [&] { LeaveRecords::correct(m_session.dmod(), m_card, m_sequence, form); }))
        accept();
}

bool TIzinDuzeltF::correct(Session &session, QWidget *parent, const QString &card, const QString &firstName,
                           const QString &surname, int sequence)
{
    if (!CheckRight(session, LeaveRecords::Right))
        return false;
    TIzinDuzeltF window(session, card, firstName, surname, sequence, parent);
    return window.exec() == QDialog::Accepted;
}
