/*
 * Adds one manual entry and/or exit time for several persons at once. An organisation filter bar
 * narrows the person list, and each change of it reloads the chooser through reloadPersons, which
 * also runs once at the end of the constructor. store gathers the dates, clock minutes and ±
 * tolerances together with the chosen cards into a ManualAddition and checks them with
 * Punches::checkManualTimes. If they pass, it runs Punches::addManualPunches with a system random
 * tolerance draw while the progress bar follows the count of cards done. choosePerson lets a
 * caller put a person into the chosen list after construction.
 */
#include "Tgceklef.h"

#include "personnel/PersonnelFilter.h"
#include "personnel/PersonnelRegister.h"
#include "punches/ManualPunches.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "storage/TDmod.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/PersonChooser.h"
#include "widgets/WindowKit.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The "99" input mask allows at most two digits, so a tolerance read in store lies between 0 and
// 99; text that does not parse as a number, such as empty text, gives toInt() 0.
QLineEdit *toleranceEdit(QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setInputMask(QStringLiteral("99"));
    edit->setMaximumWidth(40);
    return edit;
}

} // namespace

Tgceklef::Tgceklef(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Giriş Çıkış Ekleme"));
    // Every change of the filter bar reloads the chooser through the connection made below.
    m_filters = new OrgFilterBar(m_session, QString(), this, 3);
    connect(m_filters, &OrgFilterBar::changed, this, &Tgceklef::reloadPersons);
    m_filters->setObjectName(QStringLiteral("filters"));
    m_chooser = new PersonChooser(this);
    m_chooser->setObjectName(QStringLiteral("chooser"));

    m_entryDate = Fields::dateEdit(this);
    m_entryTime = Fields::clockEdit(this);
    m_entryTolerance = toleranceEdit(this);
    m_exitDate = Fields::dateEdit(this);
    m_exitTime = Fields::clockEdit(this);
    m_exitTolerance = toleranceEdit(this);
    // Fixed object names give each date, time and tolerance field a name that does not depend on
    // its label.
    const std::pair<QWidget *, const char *> names[] = {
        {m_entryDate, "entryDate"}, {m_entryTime, "entryTime"}, {m_entryTolerance, "entryTolerance"},
        {m_exitDate, "exitDate"},   {m_exitTime, "exitTime"},   {m_exitTolerance, "exitTolerance"}};
    for (const auto &[widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    // Row 0 holds the entry and row 1 the exit, each as date label, date, time label, time,
    // tolerance label and tolerance in columns 0 to 5.
    auto *times = new QGridLayout;
    times->addWidget(new QLabel(QStringLiteral("Giriş Tarihi"), this), 0, 0);
    times->addWidget(m_entryDate, 0, 1);
    times->addWidget(new QLabel(QStringLiteral("Giriş Saati"), this), 0, 2);
    times->addWidget(m_entryTime, 0, 3);
    times->addWidget(new QLabel(QStringLiteral("Tolerans ±"), this), 0, 4);
    times->addWidget(m_entryTolerance, 0, 5);
    times->addWidget(new QLabel(QStringLiteral("Çıkış Tarihi"), this), 1, 0);
    times->addWidget(m_exitDate, 1, 1);
    times->addWidget(new QLabel(QStringLiteral("Çıkış Saati"), this), 1, 2);
    times->addWidget(m_exitTime, 1, 3);
    times->addWidget(new QLabel(QStringLiteral("Tolerans ±"), this), 1, 4);
    times->addWidget(m_exitTolerance, 1, 5);

    // The bar starts empty; store sets its range to the number of chosen cards before the persons
    // are added.
    m_progress = new QProgressBar(this);
    m_progress->setValue(0);
    auto *storeButton = new QPushButton(QStringLiteral("&Ekle"), this);
    storeButton->setObjectName(QStringLiteral("storeButton"));
    auto *close = new QPushButton(QStringLiteral("Kapa&t"), this);
    auto *buttons = new QHBoxLayout;
    // A stretch factor of 1 lets the progress bar take the free width left of the two buttons.
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(storeButton);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_filters);
    layout->addWidget(m_chooser, 1);
    layout->addLayout(times);
    layout->addLayout(buttons);
    resize(760, 560);

    connect(storeButton, &QPushButton::clicked, this, &Tgceklef::store);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // This call comes last, after m_filters and m_chooser exist, so the chooser is filled from the
    // initial filter before the dialog is shown.
    reloadPersons();
}

// Builds a PersonnelFilter from the bar, lists the matching register entries ordered by card
// inside WindowKit::guarded, and replaces the chooser's person list. Each chooser row is a
// three-value list of card, first name and surname, in that order.
void Tgceklef::reloadPersons()
{
    PersonnelFilter filter;
    m_filters->fill(filter);
    WindowKit::guarded(m_session, [&] {
        QList<QVariantList> rows;
        for (const PersonSummary &person : PersonnelRegister::list(
                 m_session.dmod(), filter, PersonSearch::FirstName, {}, PersonOrder::Card))
            rows << QVariantList{person.card, person.firstName, person.surname};
        m_chooser->setPersons(rows);
    });
}

void Tgceklef::choosePerson(const QString &card, const QString &name)
{
    m_chooser->choose(card, name);
}

QStringList Tgceklef::chosenCards() const
{
    return m_chooser->chosen().cards();
}

void Tgceklef::store()
{
    Punches::ManualAddition addition;
    addition.times = {m_entryDate->date(), Fields::clockMinutes(m_entryTime), m_exitDate->date(),
                      Fields::clockMinutes(m_exitTime)};
    // Each tolerance is a whole number taken from its masked field.
    addition.entryTolerance = m_entryTolerance->text().toInt();
    addition.exitTolerance = m_exitTolerance->text().toInt();
    addition.cards = chosenCards();
    // The real count of chosen cards is passed, so the check can refuse an empty choice; a Persons
    // result returns without moving focus, since no single field stands for the chooser.
    switch (Punches::checkManualTimes(m_session.dialogs(), addition.times, int(addition.cards.size()))) {
    case Punches::CheckFocus::EntryDate:
        m_entryDate->setFocus();
        return;
    case Punches::CheckFocus::EntryTime:
        m_entryTime->setFocus();
        return;
    case Punches::CheckFocus::Persons:
        return;
    case Punches::CheckFocus::None:
        break;
    }
    // The range runs from 0 to the card count; with 12 chosen cards it is 0..12, and the done
    // counts passed to the callback fill it through bar.report instead of setting the value
    // directly.
    m_progress->setRange(0, int(addition.cards.size()));
    WindowKit::PacedBar bar(m_progress);
    // The dialog closes only when addManualPunches returns true; otherwise the chosen persons and
    // times stay on screen.
    WindowKit::guarded(m_session, [&] {
        if (Punches::addManualPunches(m_session, addition, Punches::ToleranceDraw::systemRandom(),
                                      [&bar](int done) { bar.report(done); }))
            accept();
    });
}
