/*
 * Shows one person's holiday-kind and shift plans in the shared two-tab plan layout, with the
 * card, first name and surname shown read-only above the tabs. The constructor reads the person
 * and both choice lists, then wires each page's transfer, delete and delete-all signals to
 * handlers that carry that page's Kind. After a transfer or a successful deletion the affected
 * page is filled again from PersonPlan::days, so its grid shows what is stored.
 */
#include "TPerPlanF.h"

#include "TPlanf.h"
#include "calendar/PersonPlan.h"
#include "personnel/PersonnelRegister.h"
#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/WindowKit.h"

#include <QFormLayout>
#include <QLineEdit>

TPerPlanF::TPerPlanF(Session &session, const QString &card, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_card(card)
{
    setWindowTitle(QStringLiteral("Süreli Personel Kaydırma"));
    m_cardEdit = new QLineEdit(card, this);
    m_firstNameEdit = new QLineEdit(this);
    m_surnameEdit = new QLineEdit(this);
    m_cardEdit->setObjectName(QStringLiteral("cardEdit"));
    m_firstNameEdit->setObjectName(QStringLiteral("firstNameEdit"));
    m_surnameEdit->setObjectName(QStringLiteral("surnameEdit"));
    auto *header = new QFormLayout;
    header->addRow(QStringLiteral("Kart No"), m_cardEdit);
    header->addRow(QStringLiteral("Adı"), m_firstNameEdit);
    header->addRow(QStringLiteral("Soyadı"), m_surnameEdit);
    // These fields only identify whose plan is shown; nothing here writes them back.
    for (QLineEdit *edit : {m_cardEdit, m_firstNameEdit, m_surnameEdit})
        edit->setReadOnly(true);

    // Passing true adds the "&Sil" and "Tü&münü Sil" buttons, which the group window leaves out.
    const PlanPages pages = layOutPlanWindow(this, header, QStringLiteral("Tatiller"), true);
    m_holidayPage = pages.holidays;
    m_shiftPage = pages.shifts;

    WindowKit::guarded(session, [&] {
        const PersonnelRegister::Person person = PersonnelRegister::load(session.dmod(), card);
        m_firstNameEdit->setText(person.firstName());
        m_surnameEdit->setText(person.surname());
        m_holidayPage->setChoices(YearlyPlan::holidayKinds(session.dmod()));
        m_shiftPage->setChoices(YearlyPlan::shifts(session.dmod()));
    });

    // Each lambda captures kind by value, so one set of handlers serves both pages.
    for (const PersonPlan::Kind kind : {PersonPlan::Kind::Holidays, PersonPlan::Kind::Shifts}) {
        PlanPage *plan = page(kind);
        connect(plan, &PlanPage::transferRequested, this, [this, kind] { transfer(kind); });
        connect(plan, &PlanPage::deleteRequested, this, [this, kind] {
            // Without a selected row the date is invalid and nothing is deleted; passing it on
            // would mean "delete all" to deleteDays.
            const QDate day = page(kind)->selectedDate();
            if (day.isValid())
                deleteDays(kind, day);
        });
        // An invalid QDate asks deleteDays to remove every day of this kind for the card.
        connect(plan, &PlanPage::deleteAllRequested, this, [this, kind] { deleteDays(kind, QDate()); });
        load(kind);
    }
}

QString TPerPlanF::name() const
{
    // The name is built from the shown fields, so it is empty if loading the person failed.
    return m_firstNameEdit->text() + QLatin1Char(' ') + m_surnameEdit->text();
}

PlanPage *TPerPlanF::page(PersonPlan::Kind kind) const
{
    // Any kind other than Holidays goes to the shift page.
    return kind == PersonPlan::Kind::Holidays ? m_holidayPage : m_shiftPage;
}

void TPerPlanF::load(PersonPlan::Kind kind)
{
    // Row 0 is selected after each load, unlike the group window, which picks a row near today.
    WindowKit::guarded(m_session,
                       [&] { page(kind)->setDays(PersonPlan::days(m_session.dmod(), kind, m_card), 0); });
}

void TPerPlanF::transfer(PersonPlan::Kind kind)
{
    PlanPage *plan = page(kind);
    WindowKit::guarded(m_session, [&] {
        PersonPlan::transfer(m_session, kind, m_card, plan->from(), plan->to(), plan->pattern(),
                             plan->progress());
    });
    // finish() and load() run whatever guarded returned, so the bar is hidden and the grid
    // refreshed after a failed transfer too.
    plan->finish();
    load(kind);
}

void TPerPlanF::deleteDays(PersonPlan::Kind kind, const QDate &day)
{
    // The page is reloaded only when guarded reports success.
    if (WindowKit::guarded(m_session, [&] { PersonPlan::deleteDays(m_session, kind, m_card, name(), day); }))
        load(kind);
}

namespace {

// The personnel window's "Süreli Personel Kaydırma" for its current person.
const PersonRecordRegistration planShifting(PersonRecordCommands::PlanShifting,
                                            [](Session &session, QWidget *parent,
                                               const PersonRecord &person) {
                                                // Opened modally for the card of the person shown in
                                                // the personnel window.
                                                TPerPlanF window(session, person.card, parent);
                                                window.exec();
                                                return false;
                                            });

} // namespace
