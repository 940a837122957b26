#include "TPerPlanF.h"

#include "TPlanf.h"
#include "calendar/PersonPlan.h"
#include "personnel/PersonnelRegister.h"
#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/WindowKit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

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
    for (QLineEdit *edit : {m_cardEdit, m_firstNameEdit, m_surnameEdit})
        edit->setReadOnly(true);

    m_holidayPage = new PlanPage(QStringLiteral("Kullanılan Tatil Tablosu"), true, this);
    m_holidayPage->setObjectName(QStringLiteral("holidayPage"));
    m_shiftPage = new PlanPage(QStringLiteral("Kullanılan Mesai Tablosu Adı"), true, this);
    m_shiftPage->setObjectName(QStringLiteral("shiftPage"));
    auto *tabs = new QTabWidget(this);
    tabs->addTab(m_holidayPage, QStringLiteral("Tatiller"));
    tabs->addTab(m_shiftPage, QStringLiteral("Çalışm Planı"));
    auto *close = new QPushButton(QStringLiteral("Kapa&t"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(tabs);
    layout->addLayout(bottom);
    resize(860, 560);

    WindowKit::guarded(session, [&] {
        const PersonnelRegister::Person person = PersonnelRegister::load(session.dmod(), card);
        m_firstNameEdit->setText(person.firstName());
        m_surnameEdit->setText(person.surname());
        m_holidayPage->setChoices(YearlyPlan::holidayKinds(session.dmod()));
        m_shiftPage->setChoices(YearlyPlan::shifts(session.dmod()));
    });

    connect(m_holidayPage, &PlanPage::transferRequested, this, &TPerPlanF::transferHolidays);
    connect(m_shiftPage, &PlanPage::transferRequested, this, &TPerPlanF::transferShifts);
    connect(m_holidayPage, &PlanPage::deleteRequested, this, [this] {
        const QDate day = m_holidayPage->selectedDate();
        if (day.isValid() &&
            WindowKit::guarded(m_session, [&] { PersonPlan::deleteHoliday(m_session, m_card, name(), day); }))
            loadHolidays();
    });
    connect(m_holidayPage, &PlanPage::deleteAllRequested, this, [this] {
        if (WindowKit::guarded(m_session, [&] { PersonPlan::deleteAllHolidays(m_session, m_card, name()); }))
            loadHolidays();
    });
    connect(m_shiftPage, &PlanPage::deleteRequested, this, [this] {
        const QDate day = m_shiftPage->selectedDate();
        if (day.isValid() &&
            WindowKit::guarded(m_session, [&] { PersonPlan::deleteShift(m_session, m_card, name(), day); }))
            loadShifts();
    });
    connect(m_shiftPage, &PlanPage::deleteAllRequested, this, [this] {
        if (WindowKit::guarded(m_session, [&] { PersonPlan::deleteAllShifts(m_session, m_card, name()); }))
            loadShifts();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    loadHolidays();
    loadShifts();
}

QString TPerPlanF::name() const
{
    return m_firstNameEdit->text() + QLatin1Char(' ') + m_surnameEdit->text();
}

void TPerPlanF::loadHolidays()
{
    WindowKit::guarded(m_session,
                       [&] { m_holidayPage->setDays(PersonPlan::holidays(m_session.dmod(), m_card), 0); });
}

void TPerPlanF::loadShifts()
{
    WindowKit::guarded(m_session,
                       [&] { m_shiftPage->setDays(PersonPlan::shifts(m_session.dmod(), m_card), 0); });
}

void TPerPlanF::transferHolidays()
{
    WindowKit::guarded(m_session, [&] {
        PersonPlan::transferHolidays(m_session, m_card, m_holidayPage->from(), m_holidayPage->to(),
                                     m_holidayPage->pattern(), m_holidayPage->progress());
    });
    m_holidayPage->finish();
    loadHolidays();
}

void TPerPlanF::transferShifts()
{
    WindowKit::guarded(m_session, [&] {
        PersonPlan::transferShifts(m_session, m_card, m_shiftPage->from(), m_shiftPage->to(),
                                   m_shiftPage->pattern(), m_shiftPage->progress());
    });
    m_shiftPage->finish();
    loadShifts();
}

namespace {

// The personnel window's "Süreli Personel Kaydırma" for its current person.
const PersonRecordRegistration planShifting(PersonRecordCommands::PlanShifting,
                                            [](Session &session, QWidget *parent,
                                               const PersonRecord &person) {
                                                TPerPlanF window(session, person.card, parent);
                                                window.exec();
                                                return false;
                                            });

} // namespace
