/*
 * Place picker. A name edit filters a three-column grid of the places of the given scope,
 * reloading on every change of its text. The selected row's name is returned when the dialog is
 * accepted, either with the button or with a double-click. For the Districts scope, the province
 * name given at construction narrows the list.
 */
#include "TIlIlcekodF.h"

#include "shell/Session.h"
#include "widgets/WindowKit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TIlIlcekodF::TIlIlcekodF(Session &session, PlaceScope scope, const QString &province, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_scope(scope)
    , m_province(province)
{
    setWindowTitle(QStringLiteral("Seçim"));
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setMaxLength(20);
    // The columns follow the rows built in reload: code, plate code, name. selectedName reads
    // column 2.
    m_model =
        new RowsModel({QStringLiteral("Kodu"), QStringLiteral("Plaka Kodu"), QStringLiteral("Adı")}, this);
    m_grid = WindowKit::gridView(m_model, this);
    auto *ok = new QPushButton(QStringLiteral("&Tamam"), this);
    auto *cancel = new QPushButton(QStringLiteral("İp&tal"), this);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);

    const std::pair<QObject *, const char *> names[] = {{m_nameEdit, "nameEdit"}, {m_grid, "grid"}};
    for (const auto &[object, name] : names)
        object->setObjectName(QLatin1String(name));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Adı"), m_nameEdit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_grid);
    layout->addWidget(buttons);
    resize(420, 480);

    // Each change of the text reruns the query with the text as a name prefix, so the list narrows
    // as one types.
    connect(m_nameEdit, &QLineEdit::textChanged, this, &TIlIlcekodF::reload);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
    // The first load runs with an empty prefix, which lists every place of the scope.
    reload();
}

void TIlIlcekodF::reload()
{
    // The query runs inside WindowKit::guarded because Places::list can throw DbError.
    WindowKit::guarded(m_session, [&] {
        QList<QVariantList> rows;
        for (const Place &place : Places::list(m_session.dmod(), m_scope, m_province, m_nameEdit->text()))
            rows << QVariantList{place.code, place.plate, place.name};
        m_model->setRows(rows);
        // Row 0 is selected after each reload, so accepting at once picks the first match.
        WindowKit::selectRow(m_grid, 0);
    });
}

QString TIlIlcekodF::selectedName() const
{
    const int row = WindowKit::currentRow(m_grid);
    // A negative row means nothing is selected and gives an empty name, which pick passes back as
    // no choice.
    return row < 0 ? QString() : m_model->rows().at(row).at(2).toString();
}

QString TIlIlcekodF::pick(Session &session, QWidget *parent, PlaceScope scope, const QString &province)
{
    TIlIlcekodF window(session, scope, province, parent);
    return window.exec() == QDialog::Accepted ? window.selectedName() : QString();
}
