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
    m_cardEdit = readOnly(card, this);
    m_cardEdit->setObjectName(QStringLiteral("cardEdit"));
    m_firstNameEdit = readOnly(firstName, this);
    m_firstNameEdit->setObjectName(QStringLiteral("firstNameEdit"));
    m_surnameEdit = readOnly(surname, this);
    m_surnameEdit->setObjectName(QStringLiteral("surnameEdit"));
    m_fields = new LeaveFields(m_session, this);
    m_fields->addAutoExit(this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kart Numarası"), m_cardEdit);
    form->addRow(QStringLiteral("Adı"), m_firstNameEdit);
    form->addRow(QStringLiteral("Soyadı"), m_surnameEdit);
    m_fields->addRows(form, QStringLiteral("İzin Tarihi"), false, QStringLiteral("Ekleneceği Bordro Alanı"));

    m_saveButton = new QPushButton(QStringLiteral("Kaydet"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_cancelButton = new QPushButton(QStringLiteral("İptal"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    m_fields->addChoices(layout);
    layout->addLayout(buttons);

    WindowKit::guarded(m_session, [&] {
        const LeaveRecords::StoredLeave stored = LeaveRecords::load(m_session.dmod(), card, sequence);
        if (!stored.card.isEmpty())
            m_fields->setForm(stored.form);
    });

    connect(m_saveButton, &QPushButton::clicked, this, &TIzinDuzeltF::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TIzinDuzeltF::save()
{
    const LeaveForm form = m_fields->form();
    const LeaveRecords::Input failed = LeaveRecords::check(m_session.dialogs(), form);
    if (failed != LeaveRecords::Input::None) {
        m_fields->focus(failed);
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
