#include "TAvansDuzeltF.h"

#include "payroll/ExtraRecords.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "widgets/WindowKit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

QLineEdit *readOnly(const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setReadOnly(true);
    return edit;
}

} // namespace

TAvansDuzeltF::TAvansDuzeltF(Session &session, const QString &card, const QString &firstName,
                             const QString &surname, int code, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_card(card)
    , m_code(code)
{
    setWindowTitle(QStringLiteral("Ek Kazanç ve Kesinti Girişi"));
    cardEdit = readOnly(card, this);
    firstNameEdit = readOnly(firstName, this);
    surnameEdit = readOnly(surname, this);
    date = Fields::dateEdit(this);
    date->setToolTip(QStringLiteral("Ek Kesinti veya Kazancın Ekleneceği / Kesileceği Tarih "));
    handedOver = Fields::dateEdit(this);
    handedOver->setToolTip(QStringLiteral("Ek Kesinti veya Kazancın Verildiği Tarih"));
    amount = new QLineEdit(this);
    amount->setValidator(amountValidator(amount));
    type = new ChoiceBox(this);
    WindowKit::guarded(m_session, [&] {
        QList<std::pair<int, QString>> entries;
        for (const ExtraRecords::ExtraType &entry : ExtraRecords::types(m_session.dmod()))
            entries.append({entry.code, entry.name});
        type->setEntries(entries);
    });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kart Numarası"), cardEdit);
    form->addRow(QStringLiteral("Adı"), firstNameEdit);
    form->addRow(QStringLiteral("Soyadı"), surnameEdit);
    form->addRow(QStringLiteral("İşlem Tarihi"), date);
    form->addRow(QStringLiteral("Veriliş Tarihi"), handedOver);
    form->addRow(QStringLiteral("Miktarı"), amount);
    form->addRow(QStringLiteral("Türü"), type);

    saveButton = new QPushButton(QStringLiteral("Kaydet"), this);
    cancelButton = new QPushButton(QStringLiteral("İptal"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    if (m_code != 0) {
        WindowKit::guarded(m_session, [&] {
            const ExtraRecords::StoredExtra stored = ExtraRecords::load(m_session.dmod(), m_code);
            if (stored.code == 0)
                return;
            date->setDate(stored.date);
            handedOver->setDate(stored.handedOver);
            amount->setText(stored.amount);
            type->setCode(stored.typeCode);
        });
    }

    connect(saveButton, &QPushButton::clicked, this, &TAvansDuzeltF::save);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TAvansDuzeltF::save()
{
    const ExtraRecords::ExtraForm form{date->date(), handedOver->date(), amount->text(), type->code()};
    switch (ExtraRecords::checkSingle(m_session.dialogs(), form)) {
    case ExtraRecords::Input::None:
        break;
    case ExtraRecords::Input::Type:
        type->setFocus();
        return;
    default:
        amount->setFocus();
        return;
    }
    if (WindowKit::guarded(m_session, [&] { ExtraRecords::save(m_session.dmod(), m_card, m_code, form); }))
        accept();
}

QValidator *TAvansDuzeltF::amountValidator(QObject *parent)
{
    const QString separator = QRegularExpression::escape(QLocale().decimalPoint());
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*(") + separator + QStringLiteral("[0-9]*)?")), parent);
}

bool TAvansDuzeltF::open(Session &session, QWidget *parent, const QString &card, const QString &firstName,
                         const QString &surname, int code)
{
    if (!CheckRight(session, ExtraRecords::Right))
        return false;
    TAvansDuzeltF window(session, card, firstName, surname, code, parent);
    return window.exec() == QDialog::Accepted;
}
