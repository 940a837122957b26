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
    cardEdit = new QLineEdit(card, this);
    firstNameEdit = new QLineEdit(this);
    surnameEdit = new QLineEdit(this);
    auto *header = new QFormLayout;
    header->addRow(QStringLiteral("Kart No"), cardEdit);
    header->addRow(QStringLiteral("Adı"), firstNameEdit);
    header->addRow(QStringLiteral("Soyadı"), surnameEdit);
    for (QLineEdit *edit : {cardEdit, firstNameEdit, surnameEdit})
        edit->setReadOnly(true);

    holidayPage = new PlanPage(QStringLiteral("Kullanılan Tatil Tablosu"), true, this);
    shiftPage = new PlanPage(QStringLiteral("Kullanılan Mesai Tablosu Adı"), true, this);
    auto *tabs = new QTabWidget(this);
    tabs->addTab(holidayPage, QStringLiteral("Tatiller"));
    tabs->addTab(shiftPage, QStringLiteral("Çalışm Planı"));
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
        firstNameEdit->setText(person.firstName());
        surnameEdit->setText(person.surname());
        holidayPage->setChoices(YearlyPlan::holidayKinds(session.dmod()));
        shiftPage->setChoices(YearlyPlan::shifts(session.dmod()));
    });

    connect(holidayPage->transferButton, &QPushButton::clicked, this, &TPerPlanF::transferHolidays);
    connect(shiftPage->transferButton, &QPushButton::clicked, this, &TPerPlanF::transferShifts);
    connect(holidayPage->deleteButton, &QPushButton::clicked, this, [this] {
        const QDate day = holidayPage->selectedDate();
        if (day.isValid() &&
            WindowKit::guarded(m_session, [&] { PersonPlan::deleteHoliday(m_session, m_card, name(), day); }))
            loadHolidays();
    });
    connect(holidayPage->deleteAllButton, &QPushButton::clicked, this, [this] {
        if (WindowKit::guarded(m_session, [&] { PersonPlan::deleteAllHolidays(m_session, m_card, name()); }))
            loadHolidays();
    });
    connect(shiftPage->deleteButton, &QPushButton::clicked, this, [this] {
        const QDate day = shiftPage->selectedDate();
        if (day.isValid() &&
            WindowKit::guarded(m_session, [&] { PersonPlan::deleteShift(m_session, m_card, name(), day); }))
            loadShifts();
    });
    connect(shiftPage->deleteAllButton, &QPushButton::clicked, this, [this] {
        if (WindowKit::guarded(m_session, [&] { PersonPlan::deleteAllShifts(m_session, m_card, name()); }))
            loadShifts();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    loadHolidays();
    loadShifts();
}

QString TPerPlanF::name() const
{
    return firstNameEdit->text() + QLatin1Char(' ') + surnameEdit->text();
}

void TPerPlanF::loadHolidays()
{
    WindowKit::guarded(m_session,
                       [&] { holidayPage->setDays(PersonPlan::holidays(m_session.dmod(), m_card), 0); });
}

void TPerPlanF::loadShifts()
{
    WindowKit::guarded(m_session,
                       [&] { shiftPage->setDays(PersonPlan::shifts(m_session.dmod(), m_card), 0); });
}

void TPerPlanF::transferHolidays()
{
    WindowKit::guarded(m_session, [&] {
        PersonPlan::transferHolidays(m_session, m_card, holidayPage->from(), holidayPage->to(),
                                     holidayPage->pattern(), holidayPage->progress());
    });
    holidayPage->finish();
    loadHolidays();
}

void TPerPlanF::transferShifts()
{
    WindowKit::guarded(m_session, [&] {
        PersonPlan::transferShifts(m_session, m_card, shiftPage->from(), shiftPage->to(),
                                   shiftPage->pattern(), shiftPage->progress());
    });
    shiftPage->finish();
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
