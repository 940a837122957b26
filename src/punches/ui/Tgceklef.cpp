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

#include <QApplication>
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
    filters = new OrgFilterBar(m_session, QString(), this, 3);
    connect(filters, &OrgFilterBar::changed, this, &Tgceklef::reloadPersons);
    chooser = new PersonChooser(this);

    entryDate = Fields::dateEdit(this);
    entryTime = Fields::clockEdit(this);
    entryTolerance = toleranceEdit(this);
    exitDate = Fields::dateEdit(this);
    exitTime = Fields::clockEdit(this);
    exitTolerance = toleranceEdit(this);
    auto *times = new QGridLayout;
    times->addWidget(new QLabel(QStringLiteral("Giriş Tarihi"), this), 0, 0);
    times->addWidget(entryDate, 0, 1);
    times->addWidget(new QLabel(QStringLiteral("Giriş Saati"), this), 0, 2);
    times->addWidget(entryTime, 0, 3);
    times->addWidget(new QLabel(QStringLiteral("Tolerans ±"), this), 0, 4);
    times->addWidget(entryTolerance, 0, 5);
    times->addWidget(new QLabel(QStringLiteral("Çıkış Tarihi"), this), 1, 0);
    times->addWidget(exitDate, 1, 1);
    times->addWidget(new QLabel(QStringLiteral("Çıkış Saati"), this), 1, 2);
    times->addWidget(exitTime, 1, 3);
    times->addWidget(new QLabel(QStringLiteral("Tolerans ±"), this), 1, 4);
    times->addWidget(exitTolerance, 1, 5);

    progress = new QProgressBar(this);
    progress->setValue(0);
    auto *storeButton = new QPushButton(QStringLiteral("&Ekle"), this);
    auto *close = new QPushButton(QStringLiteral("Kapa&t"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(progress, 1);
    buttons->addWidget(storeButton);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(filters);
    layout->addWidget(chooser, 1);
    layout->addLayout(times);
    layout->addLayout(buttons);
    resize(760, 560);

    connect(storeButton, &QPushButton::clicked, this, &Tgceklef::store);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    reloadPersons();
}

void Tgceklef::reloadPersons()
{
    PersonnelFilter filter;
    filters->fill(filter);
    WindowKit::guarded(m_session, [&] {
        QList<QVariantList> rows;
        for (const PersonSummary &person : PersonnelRegister::list(
                 m_session.dmod(), filter, PersonSearch::FirstName, {}, PersonOrder::Card))
            rows << QVariantList{person.card, person.firstName, person.surname};
        chooser->setPersons(rows);
    });
}

void Tgceklef::choosePerson(const QString &card, const QString &name)
{
    chooser->choose(card, name);
}

QStringList Tgceklef::chosenCards() const
{
    return chooser->chosen().cards();
}

void Tgceklef::store()
{
    Punches::ManualAddition addition;
    addition.times = {entryDate->date(), Fields::clockMinutes(entryTime), exitDate->date(),
                      Fields::clockMinutes(exitTime)};
    addition.entryTolerance = entryTolerance->text().toInt();
    addition.exitTolerance = exitTolerance->text().toInt();
    addition.cards = chosenCards();
    switch (Punches::checkManualTimes(m_session.dialogs(), addition.times, int(addition.cards.size()))) {
    case Punches::CheckFocus::EntryDate:
        entryDate->setFocus();
        return;
    case Punches::CheckFocus::EntryTime:
        entryTime->setFocus();
        return;
    case Punches::CheckFocus::Persons:
        return;
    case Punches::CheckFocus::None:
        break;
    }
    progress->setRange(0, int(addition.cards.size()));
    WindowKit::guarded(m_session, [&] {
        if (Punches::addManualPunches(m_session, addition, Punches::ToleranceDraw::systemRandom(),
                                      [this](int done) {
                                          progress->setValue(done);
                                          QApplication::processEvents();
                                      }))
            accept();
    });
}
