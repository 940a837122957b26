/*
 * Raises the wages of the people picked by six organisation lists, a card number range and an
 * optional hire-date cutoff, by a percentage. The constructor fills the lists and builds the form.
 * selection() reads the widgets anew on each call, and checkedRate() validates the rate. preview()
 * turns the selection and the rate text into a report shown in the preview window. raise() applies
 * the parsed rate and reports progress. A file-scope registration ties the window to the salary
 * raise command.
 */
#include "TMaasArtirF.h"

#include "payroll/SalaryRaiseReport.h"
#include "personnel/OrgLists.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/ui/Fields.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/TPerSecF.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used both as the window title and as the caption of the completion message.
const QString Title = QStringLiteral("Personel Maaş Zammı");

// Index i here matches labels[i] in the constructor and names[i] in selection(), so the three
// arrays must be reordered together.
const OrgList ListOrder[6] = {OrgList::Group,  OrgList::Department, OrgList::Service,
                              OrgList::Status, OrgList::Job,        OrgList::Company};

// A mask of 9s accepts up to that many digits, none of them required. "999" takes up to three
// digits for the rate, and "99999" up to five for a card.
QLineEdit *digitsEdit(const QString &mask, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setInputMask(mask);
    return edit;
}

} // namespace

TMaasArtirF::TMaasArtirF(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setWindowTitle(Title);
    m_rate = digitsEdit(QStringLiteral("999"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Maaş Zam Oranı %"), m_rate);
    const QString labels[6] = {QStringLiteral("Grubu"), QStringLiteral("Bölümü"), QStringLiteral("Servis"),
                               QStringLiteral("Durum"), QStringLiteral("Görev"),  QStringLiteral("Firma")};
    for (int i = 0; i < 6; ++i) {
        m_lists[i] = new ChoiceBox(this);
        m_lists[i]->setObjectName(QStringLiteral("list%1").arg(i));
        // Each list is filled in its own guarded call whose result is ignored, so the loop goes on
        // to the next list either way.
        WindowKit::guarded(session, [&] {
            QStringList names;
            for (const NamedCode &entry : OrgLists::entries(session.dmod(), ListOrder[i]))
                names << entry.name;
            m_lists[i]->setNames(names);
        });
        form->addRow(labels[i], m_lists[i]);
    }

    m_cardFrom = digitsEdit(QStringLiteral("99999"), this);
    m_cardTo = digitsEdit(QStringLiteral("99999"), this);
    for (QLineEdit *card : {m_cardFrom, m_cardTo}) {
        auto *row = new QHBoxLayout;
        auto *pick = new QPushButton(QStringLiteral("..."), this);
        // Keeps the picker buttons from becoming the dialog's default button, which Enter would
        // press.
        pick->setAutoDefault(false);
        // Each lambda captures its own edit, so each picker is given the start or end field it
        // sits beside.
        connect(pick, &QPushButton::clicked, this, [this, card] { TPerSecF::pickInto(m_session, card); });
        row->addWidget(card, 1);
        row->addWidget(pick);
        form->addRow(
            card == m_cardFrom ? QStringLiteral("Kart No Başlangıç") : QStringLiteral("Kart No Bitiş"), row);
    }

    m_hiredCheck = new QCheckBox(QStringLiteral("İşe Girişi"), this);
    m_hiredBy = Fields::dateEdit(this);
    auto *hiredRow = new QHBoxLayout;
    hiredRow->addWidget(m_hiredCheck);
    hiredRow->addWidget(m_hiredBy);
    hiredRow->addWidget(new QLabel(QStringLiteral("Tarihinden Önce Olanlara"), this));
    hiredRow->addStretch(1);

    m_raiseButton = new QPushButton(QStringLiteral("Zam Yap"), this);
    m_previewButton = new QPushButton(QStringLiteral("Önizleme"), this);
    m_closeButton = new QPushButton(QStringLiteral("Kapat"), this);
    m_progress = new QProgressBar(this);
    m_progress->setValue(0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addWidget(m_raiseButton);
    buttons->addWidget(m_previewButton);
    buttons->addWidget(m_closeButton);

    const std::pair<QObject *, const char *> names[] = {{m_rate, "rate"},
                                                        {m_cardFrom, "cardFrom"},
                                                        {m_cardTo, "cardTo"},
                                                        {m_hiredCheck, "hiredCheck"},
                                                        {m_hiredBy, "hiredBy"},
                                                        {m_raiseButton, "raiseButton"},
                                                        {m_previewButton, "previewButton"},
                                                        {m_closeButton, "closeButton"},
                                                        {m_progress, "progress"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(hiredRow);
    layout->addLayout(buttons);

    connect(m_raiseButton, &QPushButton::clicked, this, &TMaasArtirF::raise);
    connect(m_previewButton, &QPushButton::clicked, this, &TMaasArtirF::preview);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

SalaryRaise::Selection TMaasArtirF::selection() const
{
    SalaryRaise::Selection chosen;
    QString *names[6] = {&chosen.group,  &chosen.department, &chosen.service,
                         &chosen.status, &chosen.job,        &chosen.company};
    for (int i = 0; i < 6; ++i)
        *names[i] = m_lists[i]->name();
    // toInt() gives 0 for an empty field.
    chosen.cardFrom = m_cardFrom->text().trimmed().toInt();
    chosen.cardTo = m_cardTo->text().trimmed().toInt();
    // With the box unchecked, hiredBy keeps the Selection default and the date in the editor is
    // ignored.
    if (m_hiredCheck->isChecked())
        chosen.hiredBy = m_hiredBy->date();
    return chosen;
}

std::optional<int> TMaasArtirF::checkedRate()
{
    // parseRate decides validity. When it fails, the user sees an error and focus returns to the
    // rate field before nothing is returned.
    const std::optional<int> percent = SalaryRaise::parseRate(m_rate->text());
    if (!percent) {
        m_session.dialogs().error(QStringLiteral("Eksik Alan Bilgisi"),
                                  QStringLiteral("Maaş zam oranını sayı olarak girin."));
        m_rate->setFocus();
    }
    return percent;
}

void TMaasArtirF::preview()
{
    // The parsed value only gates the preview: the report request receives the rate field's raw
    // text.
    if (!checkedRate())
        return;
    Report::Request request;
    // The preview opens only when the guarded call that builds the request returns true.
    if (WindowKit::guarded(m_session, [&] {
            request = SalaryRaiseReport::request(m_session.dmod(), selection(), m_rate->text());
        }))
        TRPreviewF::run(m_session, SalaryRaiseReport::SourceName, request, true, this);
}

void TMaasArtirF::raise()
{
    const std::optional<int> percent = checkedRate();
    if (!percent)
        return;
    m_progress->setValue(0);
    // The callback passes both numbers from apply to the bar. finish() runs whatever the guarded
    // call returns, but the success message appears only when it returned true.
    WindowKit::PacedBar bar(m_progress, QEventLoop::ExcludeUserInputEvents);
    const bool done = WindowKit::guarded(m_session, [&] {
        SalaryRaise::apply(m_session.dmod(), selection(), *percent,
                           [&bar](int people, int count) { bar.report(people, count); });
    });
    bar.finish();
    if (done)
        m_session.dialogs().information(Title,
                                        QStringLiteral("Personel maaş zamları başarıyla tamamlandı..!"));
}

namespace {

// Constructed during static initialisation, it ties the salary raise command to a modal instance
// of this window.
const WindowRegistration registration(Commands::SalaryRaise, [](Session &session, QWidget *parent) {
    TMaasArtirF window(session, parent);
    window.exec();
});

} // namespace
