/*
 * Base window for one record of a person. The constructor puts the read-only card number and names
 * into the form and adds an empty layout for what goes below it. A subclass adds its rows through
 * form() and belowForm(), then calls addButtons() last, so the vertical order is the form, the
 * below-form layout, then the buttons.
 */
#include "PersonRecordDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PersonRecordDialog::PersonRecordDialog(Session &session, const QString &title, const QString &card,
                                       const QString &firstName, const QString &surname, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_card(card)
    , m_form(new QFormLayout)
    , m_below(new QVBoxLayout)
    , m_layout(new QVBoxLayout(this))
{
    setWindowTitle(title);
    const auto personRow = [this](const QString &label, const QString &text, const char *name) {
        auto *edit = new QLineEdit(text, this);
        edit->setReadOnly(true);
        edit->setObjectName(QLatin1String(name));
        m_form->addRow(label, edit);
    };
    personRow(QStringLiteral("Kart Numarası"), card, "cardEdit");
    personRow(QStringLiteral("Adı"), firstName, "firstNameEdit");
    personRow(QStringLiteral("Soyadı"), surname, "surnameEdit");

    m_layout->addLayout(m_form);
    m_layout->addLayout(m_below);
}

void PersonRecordDialog::addButtons()
{
    auto *saveButton = new QPushButton(QStringLiteral("Kaydet"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    auto *cancelButton = new QPushButton(QStringLiteral("İptal"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    m_layout->addLayout(buttons);
    // "Kaydet" does not close the window itself: save() decides whether to accept, so a failed
    // check leaves the window open. Only "İptal" rejects.
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}
