/*
 * Window that adds one extra earning or deduction for a person, or corrects an existing one. The
 * constructor builds the dates, amount and type inputs, fills the type list and, for a non-zero
 * code, loads the stored record into them. save() checks the entries with
 * ExtraRecords::checkSingle, moves the focus to the first failing input, and accepts only after
 * the record is written. open() checks the extras right and runs the window modally.
 */
#include "TAvansDuzeltF.h"

#include "payroll/ExtraRecords.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "widgets/WindowKit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>

TAvansDuzeltF::TAvansDuzeltF(Session &session, const QString &card, const QString &firstName,
                             const QString &surname, int code, QWidget *parent)
    : PersonRecordDialog(session, QStringLiteral("Ek Kazanç ve Kesinti Girişi"), card, firstName, surname,
                         parent)
    , m_code(code)
{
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
    // The type list pairs each extra type's code with its name.
    WindowKit::guarded(m_session, [&] {
        QList<std::pair<int, QString>> entries;
        for (const ExtraRecords::ExtraType &entry : ExtraRecords::types(m_session.dmod()))
            entries.append({entry.code, entry.name});
        m_type->setEntries(entries);
    });

    form()->addRow(QStringLiteral("İşlem Tarihi"), m_date);
    form()->addRow(QStringLiteral("Veriliş Tarihi"), m_handedOver);
    form()->addRow(QStringLiteral("Miktarı"), m_amount);
    form()->addRow(QStringLiteral("Türü"), m_type);
    addButtons();

    // With code 0 nothing is loaded and the inputs keep the values they were built with. A load
    // that returns code 0 also leaves them untouched.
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
}

void TAvansDuzeltF::save()
{
    const ExtraRecords::ExtraForm form{m_date->date(), m_handedOver->date(), m_amount->text(),
                                       m_type->code()};
    // A failed type check focuses the type box; every other failing input focuses the amount.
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
    // The window is accepted only when the write succeeds. Otherwise it stays open with the
    // entries intact.
    if (WindowKit::guarded(m_session, [&] { ExtraRecords::save(m_session.dmod(), m_card, m_code, form); }))
        accept();
}

QValidator *TAvansDuzeltF::amountValidator(QObject *parent)
{
    // The separator is escaped because a '.' would otherwise match any character. Example with ','
    // as the separator: "12,5" and "12," are accepted, "1.250,00" is rejected; an empty text is
    // acceptable too.
    const QString separator = QRegularExpression::escape(QLocale().decimalPoint());
    return new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*(") + separator + QStringLiteral("[0-9]*)?")), parent);
}

bool TAvansDuzeltF::open(Session &session, QWidget *parent, const QString &card, const QString &firstName,
                         const QString &surname, int code)
{
    // Without the right the window is never built, and the result reads as nothing saved.
    if (!CheckRight(session, ExtraRecords::Right))
        return false;
    TAvansDuzeltF window(session, card, firstName, surname, code, parent);
    return window.exec() == QDialog::Accepted;
}
