/*
 * Adds one leave, over a range of days, for every person chosen in a filtered list. Filter changes
 * and the employment radios rebuild the list through reloadPersons(). addLeave() checks the leave
 * fields, sizes the progress bar, writes the records and accepts when the guarded write returns
 * true. File-scope registrations at the end tie the window to the leave command and to the
 * personnel window's add and change commands; the change command goes through TIzinDuzeltF.
 */
#include "TIzinEkleF.h"

#include "LeaveFields.h"
#include "TIzinDuzeltF.h"
#include "personnel/PersonnelFilter.h"
#include "personnel/PersonnelRegister.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/WindowRegistry.h"
#include "storage/TDmod.h"
#include "widgets/OrgFilterBar.h"
#include "widgets/PersonChooser.h"
#include "widgets/WindowKit.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TIzinEkleF::TIzinEkleF(Session &session, QWidget *parent, const QString &card, const QString &name)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Personel İzin Girişi"));

    m_filters = new OrgFilterBar(m_session, QStringLiteral(" Filitreleme "), this);
    m_filters->setObjectName(QStringLiteral("filters"));
    auto *workBox = new QGroupBox(QStringLiteral(" Çalışma Bilgileri "), m_filters);
    auto *workLayout = new QHBoxLayout(workBox);
    auto *workGroup = new QButtonGroup(this);
    const QStringList workCaptions{QStringLiteral("Tümü"), QStringLiteral("Aktif Çalışanlar"),
                                   QStringLiteral("İşten Ayrılanlar")};
    for (int i = 0; i < 3; ++i) {
        m_employment[i] = new QRadioButton(workCaptions.at(i), workBox);
        m_employment[i]->setObjectName(QStringLiteral("employment%1").arg(i));
        workGroup->addButton(m_employment[i], i);
        workLayout->addWidget(m_employment[i]);
    }
    // Active employees are listed first. The exclusive button group then keeps exactly one of the
    // three buttons checked.
    m_employment[1]->setChecked(true);
    m_filters->grid()->addWidget(workBox, m_filters->nextRow(), 0, 1, 4);
    m_chooser = new PersonChooser(this);
    m_chooser->setObjectName(QStringLiteral("chooser"));

    m_fields = new LeaveFields(m_session, this);
    auto *form = new QFormLayout;
    m_fields->addRows(form, QStringLiteral("Başlangıç Tarihi"), true, QStringLiteral("Ekleneceği  Alan"));
    auto *leaveLayout = new QHBoxLayout;
    auto *choices = new QVBoxLayout;
    m_fields->addChoices(choices);
    choices->addStretch();
    leaveLayout->addLayout(choices);
    leaveLayout->addLayout(form);

    m_progress = new QProgressBar(this);
    m_progress->setValue(0);
    m_addButton = new QPushButton(QStringLiteral("Ekle"), this);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_addButton);
    buttons->addWidget(m_closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_filters);
    layout->addWidget(m_chooser, 1);
    layout->addLayout(leaveLayout);
    layout->addLayout(buttons);
    resize(760, 640);

    connect(m_filters, &OrgFilterBar::changed, this, &TIzinEkleF::reloadPersons);
    // idToggled fires both for the button being unchecked and for the one being checked, so
    // reacting only to checked loads the list once per click.
    connect(workGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            reloadPersons();
    });
    connect(m_addButton, &QPushButton::clicked, this, &TIzinEkleF::addLeave);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);

    // The full list is loaded first. Only then does a given card lock the chooser to one person
    // and disable the filter lists.
    reloadPersons();
    if (!card.isEmpty()) {
        m_chooser->lockTo(card, name);
        m_filters->setListsEnabled(false);
    }
}

void TIzinEkleF::reloadPersons()
{
    PersonnelFilter filter;
    m_filters->fill(filter);
    // The group always has one button checked, so failing both tests means "İşten Ayrılanlar".
    filter.employment = m_employment[0]->isChecked()   ? Employment::All
                        : m_employment[1]->isChecked() ? Employment::Active
                                                       : Employment::Left;
    WindowKit::guarded(m_session, [&] {
        QList<QVariantList> rows;
        for (const PersonSummary &person :
             PersonnelRegister::list(m_session.dmod(), filter, PersonSearch::Card, {}, PersonOrder::Card))
            rows << QVariantList{person.card, person.firstName, person.surname};
        m_chooser->setPersons(rows);
    });
}

void TIzinEkleF::addLeave()
{
    const LeaveForm form = m_fields->form();
    const LeaveRecords::Input failed = LeaveRecords::check(m_session.dialogs(), form);
    if (failed != LeaveRecords::Input::None) {
        m_fields->focus(failed);
        return;
    }
    // The maximum is chosen people times leave days, so 3 people and a 5-day leave give 15. With
    // nobody chosen or no days the product is 0. qMax raises it to 1 because a bar whose range is
    // 0 to 0 shows a busy indicator instead of progress.
    m_progress->setMaximum(
        qMax(1, int(m_chooser->chosen().cards().size() * LeaveRecords::days(form).size())));
    m_progress->setValue(0);
    WindowKit::PacedBar bar(m_progress, QEventLoop::ExcludeUserInputEvents);
    // The callback passes each row count from the write to the bar. finish() below runs whatever
    // the guarded call returns.
    const bool written = WindowKit::guarded(m_session, [&] {
        LeaveRecords::add(m_session.dmod(), m_chooser->chosen().cards(), form,
                          [&bar](int rows) { bar.report(rows); });
    });
    bar.finish();
    if (written)
        accept();
}

void TIzinEkleF::openForPerson(Session &session, QWidget *parent, const QString &card, const QString &name)
{
    // Without the leave right the window is not opened.
    if (!CheckRight(session, LeaveRecords::Right))
        return;
    TIzinEkleF window(session, parent, card, name);
    window.exec();
}

namespace {

// These file-scope registrations are constructed during static initialisation of this file.
const WindowRegistration registration(Commands::Leave, [](Session &session, QWidget *parent) {
    TIzinEkleF window(session, parent);
    window.exec();
});

// The personnel window's leave page adds and corrects through these windows; both check the leave right.
const PersonRecordRegistration
    addFromPersonnel(PersonRecordCommands::AddLeave,
                     [](Session &session, QWidget *parent, const PersonRecord &person) {
                         // Always returns true, whether or not a leave was added. The shown name
                         // is the first name and surname joined by a space.
                         TIzinEkleF::openForPerson(session, parent, person.card,
                                                   person.firstName + QLatin1Char(' ') + person.surname);
                         return true;
                     });
const PersonRecordRegistration
    changeFromPersonnel(PersonRecordCommands::ChangeLeave,
                        [](Session &session, QWidget *parent, const PersonRecord &person) {
                            // Unlike the add command, this returns whether the correction was
                            // saved.
                            return TIzinDuzeltF::correct(session, parent, person.card, person.firstName,
                                                         person.surname, person.sequence);
                        });

} // namespace
