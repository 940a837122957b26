/*
 * Corrects one stored leave record, found by card and sequence number, through the shared leave
 * fields. The constructor loads the record into the fields. save() checks the fields, writes them
 * back and accepts only when the guarded write returns true. The static correct() puts the window
 * behind the leave right and reports whether it was saved.
 */
#include "TIzinDuzeltF.h"

#include "LeaveFields.h"
#include "payroll/LeaveRecords.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "widgets/WindowKit.h"

#include <QFormLayout>

TIzinDuzeltF::TIzinDuzeltF(Session &session, const QString &card, const QString &firstName,
                           const QString &surname, int sequence, QWidget *parent)
    : PersonRecordDialog(session, QStringLiteral("İzin Formu"), card, firstName, surname, parent)
    , m_sequence(sequence)
{
    m_fields = new LeaveFields(m_session, this);
    m_fields->addAutoExit(this);

    m_fields->addRows(form(), QStringLiteral("İzin Tarihi"), false,
                      QStringLiteral("Ekleneceği Bordro Alanı"));
    m_fields->addChoices(belowForm());
    addButtons();

    // An empty card in the loaded record leaves the fields at their defaults.
    WindowKit::guarded(m_session, [&] {
        const LeaveRecords::StoredLeave stored = LeaveRecords::load(m_session.dmod(), card, sequence);
        if (!stored.card.isEmpty())
            m_fields->setForm(stored.form);
    });
}

void TIzinDuzeltF::save()
{
    const LeaveForm form = m_fields->form();
    const LeaveRecords::Input failed = LeaveRecords::check(m_session.dialogs(), form);
    // A failing check puts focus on the field it names and keeps the window open.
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
