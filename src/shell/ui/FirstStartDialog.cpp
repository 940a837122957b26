/*
 * Lets the user pick a folder on first start, then either open the installation already there or
 * create a new empty or demo one with an ADMIN password. Every edit of the folder field reruns
 * folderChanged. It asks Installation::exists, then switches the default button between opening
 * and installing and turns the new-installation group on or off. install packs the inputs into a
 * FirstStart::Choice for FirstStart::run and accepts only when that succeeds; afterwards home()
 * gives the chosen folder.
 */
#include "FirstStartDialog.h"

#include "WidgetDialogs.h"
#include "shell/FirstStart.h"
#include "shell/Installation.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FirstStartDialog::FirstStartDialog(const QString &folder, bool remember, QWidget *parent)
    : QDialog(parent)
    , m_remember(remember)
{
    setWindowTitle(QStringLiteral("PDKS Kurulumu"));
    auto *intro = new QLabel(QStringLiteral("Personel Devam Kontrol Sistemi ilk kez açılıyor. Verilerin "
                                            "tutulacağı kurulum klasörünü seçiniz: burada yeni bir "
                                            "kurulum ya da örnek verili bir demo kurulumu oluşturulur. "
                                            "Var olan bir kurulum klasörünü de seçebilirsiniz."),
                             this);
    intro->setWordWrap(true);

    auto *folderLabel = new QLabel(QStringLiteral("&Kurulum klasörü"), this);
    m_folder = new QLineEdit(QDir::toNativeSeparators(folder), this);
    folderLabel->setBuddy(m_folder);
    auto *browse = new QPushButton(QStringLiteral("&Gözat..."), this);
    connect(browse, &QPushButton::clicked, this, &FirstStartDialog::browse);
    connect(m_folder, &QLineEdit::textChanged, this, &FirstStartDialog::folderChanged);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    m_found = new QLabel(QStringLiteral("Bu klasörde bir kurulum var: program onu açacak."), this);

    auto *kind = new QGroupBox(QStringLiteral("Yeni kurulum"), this);
    auto *empty = new QRadioButton(QStringLiteral("&Boş kurulum: firmanın kendi verileri girilecek"), kind);
    m_demo =
        new QRadioButton(QStringLiteral("&Demo kurulumu: örnek firma, personel ve terminal kayıtları"), kind);
    empty->setChecked(true);
    m_password = new QLineEdit(kind);
    m_repeated = new QLineEdit(kind);
    for (QLineEdit *field : {m_password, m_repeated}) {
        field->setEchoMode(QLineEdit::Password);
        field->setMaxLength(10);
    }
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("ADMIN &parolası"), m_password);
    fields->addRow(QStringLiteral("Parola &tekrarı"), m_repeated);
    auto *kindLayout = new QVBoxLayout(kind);
    kindLayout->addWidget(empty);
    kindLayout->addWidget(m_demo);
    kindLayout->addLayout(fields);
    // The group box is kept so that folderChanged can disable both radio buttons and both password
    // fields in one call.
    m_newInstallation = kind;

    m_progress = new QLabel(this);
    m_install = new QPushButton(this);
    m_install->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Vazgeç"), this);
    connect(m_install, &QPushButton::clicked, this, &FirstStartDialog::install);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_install);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);
    layout->addWidget(m_found);
    layout->addWidget(kind);
    layout->addLayout(buttons);
    setMinimumWidth(560);
    // m_install is created without text, so this call is needed to give it a caption and to show
    // or hide the found note for the starting folder.
    folderChanged();
    m_password->setFocus();
}

QString FirstStartDialog::home() const
{
    // The text is trimmed and turned to '/' separators before QDir makes it absolute. A relative
    // entry resolves against the current directory, and an empty one yields the current directory
    // itself.
    return QDir(QDir::fromNativeSeparators(m_folder->text().trimmed())).absolutePath();
}

void FirstStartDialog::browse()
{
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Kurulum Klasörü Seç"), home());
    // An empty result means the chooser was cancelled, and the field keeps its text.
    if (!folder.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(folder));
}

void FirstStartDialog::folderChanged()
{
    // Emptiness is tested first because home() of an empty field is the current directory, which
    // could itself hold an installation.
    const bool found = !m_folder->text().trimmed().isEmpty() && Installation::exists(home());
    m_found->setVisible(found);
    m_newInstallation->setEnabled(!found);
    m_install->setText(found ? QStringLiteral("&Aç") : QStringLiteral("K&ur"));
}

void FirstStartDialog::install()
{
    m_progress->setText(QStringLiteral("Kurulum hazırlanıyor, lütfen bekleyiniz..."));
    m_install->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Lets the progress note, the disabled button and the wait cursor be painted before
    // FirstStart::run blocks the event loop.
    QApplication::processEvents();
    WidgetDialogs dialogs(this);
    // The folder goes in with its separators turned to '/', followed by the demo flag and both
    // password entries for FirstStart::run to check.
    const FirstStart::Choice choice{QDir::fromNativeSeparators(m_folder->text()), m_demo->isChecked(),
                                    m_password->text(), m_repeated->text()};
    const bool done = FirstStart::run(choice, m_remember, dialogs);
    // The cursor, note and button are restored on both outcomes, so after a failure the dialog
    // stays open for another try.
    QApplication::restoreOverrideCursor();
    m_progress->clear();
    m_install->setEnabled(true);
    if (done)
        accept();
}
