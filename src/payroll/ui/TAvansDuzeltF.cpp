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
    m_cardEdit = readOnly(card, this);
    m_cardEdit->setObjectName(QStringLiteral("cardEdit"));
    m_firstNameEdit = readOnly(firstName, this);
    m_firstNameEdit->setObjectName(QStringLiteral("firstNameEdit"));
    m_surnameEdit = readOnly(surname, this);
    m_surnameEdit->setObjectName(QStringLiteral("surnameEdit"));
    m_date = Fields::dateEdit(this);
    m_date->setObjectName(QStringLiteral("date"));
    m_date->setToolTip(QStringLiteral("Ek Kesinti veya Kazancın Ekleneceği / Kesileceği Tarih "));
    m_handedOver = Fields::dateEdit(this);
    m_handedOver->setObjectName(QStringLiteral("handedOver"));
    m_handedOver->setToolTip(QStringLiteral("Ek Kesinti veya Kazancın Verildiği Tarih"));
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("amount"));
    m_amount->setValidator(amountValidator(m_amount));
    m_type = new ChoiceBox(this);
    m_type->setObjectName(QStringLiteral("type"));
    WindowKit::guarded(m_session, [&] {
        QList<std::pair<int, QString>> entries;
        for (const ExtraRecords::ExtraType &entry : ExtraRecords::types(m_session.dmod()))
            entries.append({entry.code, entry.name});
        m_type->setEntries(entries);
    });

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kart Numarası"), m_cardEdit);
    form->addRow(QStringLiteral("Adı"), m_firstNameEdit);
    form->addRow(QStringLiteral("Soyadı"), m_surnameEdit);
    form->addRow(QStringLiteral("İşlem Tarihi"), m_date);
    form->addRow(QStringLiteral("Veriliş Tarihi"), m_handedOver);
    form->addRow(QStringLiteral("Miktarı"), m_amount);
    form->addRow(QStringLiteral("Türü"), m_type);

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
    layout->addLayout(buttons);

    if (m_code != 0) {
        WindowKit::guarded(m_session, [&] {
            const ExtraRecords::StoredExtra stored = ExtraRecords::load(m_session.dmod(), m_code);
            if (stored.code == 0)
                return;
            m_date->setDate(stored.date);
            m_handedOver->setDate(stored.handedOver);
            m_amount->setText(stored.amount);
            m_type->setCode(stored.typeCode);
        });
    }

    connect(m_saveButton, &QPushButton::clicked, this, &TAvansDuzeltF::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TAvansDuzeltF::save()
{
    const ExtraRecords::ExtraForm form{m_date->date(), m_handedOver->date(), m_amount->text(),
                                       m_type->code()};
    switch (ExtraRecords::checkSingle(m_session.dialogs(), form)) {
    case ExtraRecords::Input::None:
        break;
    case ExtraRecords::Input::Type:
        m_type->setFocus();
        return;
    default:
        m_amount->setFocus();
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
