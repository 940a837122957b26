/*
 * Maintains users: a list of users on the left and, for the selected one, the name, password,
 * confirmation, names and one check box per right column. reload fetches the users into m_users
 * and rebuilds the table model in the same order, so a table row indexes m_users directly;
 * selecting a row fills the form through showUser. Saving a new user and changing or removing one
 * go through UserWindowRules, which decides what is allowed and which field needs attention, and
 * each success reloads the list. Rights editing, new entries and removal are enabled only for the
 * admin user.
 */
#include "TUserF.h"

#include "Fields.h"
#include "TAnaf.h"
#include "TUserInfoF.h"
#include "WindowRegistry.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/UserWindowRules.h"
#include "storage/TDmod.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString NewEntryCaption = QStringLiteral("&Yeni Ekle");

// Registers the dialog as the opener of the users command; the main window runs it modally and it
// is destroyed when exec returns.
const WindowRegistration registration(Commands::Users, [](Session &session, QWidget *parent) {
    TUserF window(session, parent);
    window.exec();
});

} // namespace

TUserF::TUserF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(QStringLiteral("Kullanıcı Bilgileri"));

    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("Kullanıcı Adı"), QStringLiteral("Adı"), QStringLiteral("Soyadı")});
    m_list = new QTableView(this);
    m_list->setModel(m_model);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);
    m_list->setMinimumWidth(300);
    // Moving the current row refills the form from that user.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showUser(current.row()); });

    m_name = new QLineEdit(this);
    m_name->setMaxLength(10);
    m_password = Fields::passwordEdit(10, this);
    m_confirmation = Fields::passwordEdit(10, this);
    m_firstName = new QLineEdit(this);
    m_firstName->setMaxLength(15);
    m_surname = new QLineEdit(this);
    m_surname->setMaxLength(20);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kullanıcı Adı"), m_name);
    form->addRow(QStringLiteral("Parola"), m_password);
    form->addRow(QStringLiteral("Parola Onay"), m_confirmation);
    form->addRow(QStringLiteral("Adı"), m_firstName);
    form->addRow(QStringLiteral("Soyadı"), m_surname);

    m_rightsBox = new QGroupBox(QStringLiteral(" Kullanıcı Yetkileri "), this);
    auto *rightsLayout = new QGridLayout(m_rightsBox);
    for (const RightColumn &right : rightColumns()) {
        auto *box = new QCheckBox(QString::fromUtf8(right.label), m_rightsBox);
        // Boxes fill columns of six from top to bottom: the eighth right (index 7) goes to row 1,
        // column 1.
        rightsLayout->addWidget(box, int(m_rights.size()) % 6, int(m_rights.size()) / 6);
        m_rights << box;
    }
    m_selectAll = new QPushButton(QStringLiteral("Tümünü Seç"), this);
    m_clearAll = new QPushButton(QStringLiteral("Tümünü İptal Et"), this);
    m_invert = new QPushButton(QStringLiteral("Seçimi Ters Çevir"), this);
    // Applies one state function to every box: always true, always false, or the negation of the
    // current state.
    const auto setRights = [this](auto state) {
        for (QCheckBox *box : std::as_const(m_rights))
            box->setChecked(state(box->isChecked()));
    };
    connect(m_selectAll, &QPushButton::clicked, this, [setRights] { setRights([](bool) { return true; }); });
    connect(m_clearAll, &QPushButton::clicked, this, [setRights] { setRights([](bool) { return false; }); });
    connect(m_invert, &QPushButton::clicked, this, [setRights] { setRights([](bool on) { return !on; }); });
    auto *rightButtons = new QHBoxLayout;
    rightButtons->addWidget(m_selectAll);
    rightButtons->addWidget(m_clearAll);
    rightButtons->addWidget(m_invert);
    rightButtons->addStretch();

    m_save = new QPushButton(QStringLiteral("K&aydet"), this);
    m_newButton = new QPushButton(NewEntryCaption, this);
    m_change = new QPushButton(QStringLiteral("&Değiştir"), this);
    m_remove = new QPushButton(QStringLiteral("&Sil"), this);
    auto *activity = new QPushButton(QStringLiteral("Kullanıcı Bilgileri"), this);
    auto *close = new QPushButton(QStringLiteral("Kapa&t"), this);
    for (QPushButton *button : {m_save, m_newButton, m_change, m_remove, activity, close})
        button->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &TUserF::saveNew);
    connect(m_newButton, &QPushButton::clicked, this, [this] { setNewEntry(!m_newEntry); });
    connect(m_change, &QPushButton::clicked, this, &TUserF::change);
    connect(m_remove, &QPushButton::clicked, this, &TUserF::removeSelected);
    connect(activity, &QPushButton::clicked, this, &TUserF::showActivity);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *commands = new QHBoxLayout;
    for (QPushButton *button : {m_save, m_newButton, m_change, m_remove, activity})
        commands->addWidget(button);
    commands->addStretch();
    commands->addWidget(close);

    auto *fields = new QVBoxLayout;
    fields->addLayout(form);
    fields->addWidget(m_rightsBox);
    fields->addLayout(rightButtons);
    fields->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(fields, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(commands);

    // Only ADMIN maintains users; anyone else changes their own password and names.
    const bool admin = session.isAdmin();
    for (QWidget *widget : {static_cast<QWidget *>(m_newButton), static_cast<QWidget *>(m_remove),
                            static_cast<QWidget *>(m_selectAll), static_cast<QWidget *>(m_clearAll),
                            static_cast<QWidget *>(m_invert), static_cast<QWidget *>(m_rightsBox)})
        widget->setEnabled(admin);
    m_name->setReadOnly(!admin);
    // Save stays disabled until a new entry is started; changes to an existing user go through the
    // change button.
    m_save->setEnabled(false);

    // The signed-in user is selected first.
    reload(session.currentUser());
}

void TUserF::reload(const QString &selectName)
{
    try {
        m_users = UserAccounts::list(m_session);
    } catch (const DbError &failure) {
        m_session.dialogs().error(QStringLiteral("Veri Tabanı Hatası"), failure.message());
        // After a database error the list is left empty and the form blank.
        m_users.clear();
    }
    m_model->removeRows(0, m_model->rowCount());
    int selected = 0;
    for (const UserRecord &user : std::as_const(m_users)) {
        // The row of the user to select is noted while appending; if the name is not found, the
        // first row is chosen.
        if (user.name == selectName)
            selected = m_model->rowCount();
        m_model->appendRow({new QStandardItem(user.name), new QStandardItem(user.firstName),
                            new QStandardItem(user.surname)});
    }
    if (m_users.isEmpty()) {
        showUser(-1);
        return;
    }
    m_list->setCurrentIndex(m_model->index(selected, 0));
    showUser(selected);
}

int TUserF::currentRow() const
{
    const int row = m_list->currentIndex().row();
    // The current index can lie outside m_users (no selection, or an empty list); -1 is returned
    // then, and callers skip their action.
    return row >= 0 && row < m_users.size() ? row : -1;
}

void TUserF::showUser(int row)
{
    // A row outside the list shows an empty record, which blanks the form.
    const UserRecord user = row >= 0 && row < m_users.size() ? m_users.at(row) : UserRecord{};
    m_name->setText(user.name);
    // The stored password is never shown: left empty, it stays as it is.
    m_password->clear();
    m_confirmation->clear();
    m_firstName->setText(user.firstName);
    m_surname->setText(user.surname);
    for (int i = 0; i < m_rights.size(); ++i)
        m_rights.at(i)->setChecked(i < user.rights.size() && user.rights.at(i));
}

void TUserF::setNewEntry(bool on)
{
    m_newEntry = on;
    m_newButton->setText(on ? QStringLiteral("İptal") : NewEntryCaption);
    m_save->setEnabled(on);
    m_change->setEnabled(!on);
    m_remove->setEnabled(!on && m_session.isAdmin());
    // During a new entry the list is locked so the selection cannot change under the form, and the
    // new button becomes a cancel. Leaving restores the selected user's stored values.
    m_list->setEnabled(!on);
    if (!on) {
        showUser(currentRow());
        return;
    }
    for (QLineEdit *edit : {m_name, m_password, m_confirmation, m_firstName, m_surname})
        edit->clear();
    for (QCheckBox *box : std::as_const(m_rights))
        box->setChecked(!box->isChecked());
    m_name->setFocus();
}

UserAccounts::Edit TUserF::edit() const
{
    UserAccounts::Edit edit{m_name->text(),      m_password->text(), m_confirmation->text(),
                            m_firstName->text(), m_surname->text(),  {}};
    // Rights are collected in box order, which is the order of rightColumns().
    for (const QCheckBox *box : m_rights)
        edit.rights << box->isChecked();
    return edit;
}

void TUserF::focusField(UserAccounts::Field field)
{
    if (field == UserAccounts::Field::Name)
        m_name->setFocus();
    else if (field == UserAccounts::Field::Password)
        m_password->setFocus();
}

void TUserF::saveNew()
{
    UserAccounts::Field focus = UserAccounts::Field::None;
    const UserAccounts::Edit typed = edit();
    // On failure the rules name the field to fix; None leaves focus where it is.
    if (!UserWindowRules::insert(m_session, typed, focus)) {
        focusField(focus);
        return;
    }
    setNewEntry(false);
    // The list is reloaded with the new user selected, found by the trimmed name.
    reload(typed.name.trimmed());
}

void TUserF::change()
{
    const int row = currentRow();
    if (row < 0)
        return;
    UserAccounts::Field focus = UserAccounts::Field::None;
    const UserAccounts::Edit typed = edit();
    // The stored name of the selected row identifies the record, so the typed name may differ from
    // it.
    if (!UserWindowRules::update(m_session, typed, m_users.at(row).name, focus)) {
        focusField(focus);
        return;
    }
    reload(typed.name.trimmed());
    // The current user's names may have changed, so the main window's status bar is refreshed too.
    refreshMainWindowStatus();
}

void TUserF::removeSelected()
{
    const int row = currentRow();
    if (row >= 0 && UserWindowRules::remove(m_session, m_users.at(row).name))
        reload(m_session.currentUser());
}

void TUserF::showActivity()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // Opens the activity window for the stored name of the selected user.
    TUserInfoF window(m_session, m_users.at(row).name, this);
    window.exec();
}
