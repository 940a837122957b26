/*
 * Implements the report layout designer, a dialog with two toolbars, a side panel holding the
 * object palette and field list, the page canvas in a scroll area and the property panel. All of
 * these work on the one Report::LayoutEditor member. Toolbar actions, palette buttons and
 * field-list drags or double-clicks call into the editor. Its changed and selectionChanged
 * signals, and the page's currentBandChanged, flow back to the title, status line, action states
 * and property panel. Saving builds the layout before writing, and preview prepares a document
 * from the layout and the data source. The window opens from the main menu after a file and data
 * source are chosen, or from the report preview through a hook installed at start-up.
 */
#include "TDesignerF.h"

#include "DesignerPage.h"
#include "DesignerProperties.h"
#include "reports/ReportSources.h"
#include "shell/Dialogs.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/ui/WindowRegistry.h"
#include "widgets/TRPreviewF.h"
#include "widgets/WindowKit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Report;

namespace {

// Used as the window title prefix and as the title of every message box and the open-file dialog
// here.
const QString Title = QStringLiteral("Rapor Tasarımı");

// The field list: dragging a column gives its expression in brackets.
class FieldList : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    // Drop targets receive the column as plain text in brackets, so dragging AD gives [AD]. Only
    // the first dragged item counts, and an empty list gives empty data.
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        auto *data = new QMimeData;
        if (!items.isEmpty())
            data->setText(QLatin1Char('[') + items.first()->text() + QLatin1Char(']'));
        return data;
    }
};

} // namespace

TDesignerF::TDesignerF(Session &session, const DataSource &data, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_data(data)
{
    setObjectName(QStringLiteral("TDesignerF"));
    // The toolbars and side panel are built before m_page exists, so their lambdas may use m_page
    // only when triggered. buildSidePanel also creates m_fields, which is filled further down.
    QToolBar *fileBar = buildFileBar();
    QToolBar *arrangeBar = buildArrangeBar();
    QWidget *left = buildSidePanel();

    // Middle: the page. Right: the properties.
    m_page = new DesignerPage(m_editor, this);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_page);
    // The page and the panel are given the same editor, so both work on one design.
    m_properties = new DesignerProperties(m_editor, m_session.dialogs(), this);
    auto *propertyScroll = new QScrollArea(this);
    propertyScroll->setWidget(m_properties);
    propertyScroll->setWidgetResizable(true);
    propertyScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel keeps to a width that leaves the page most of the window.
    propertyScroll->setMinimumWidth(410);
    propertyScroll->setMaximumWidth(460);
    // A band change on the page updates both the property panel and the status line.
    connect(m_page, &DesignerPage::currentBandChanged, m_properties, &DesignerProperties::setCurrentBand);
    connect(m_page, &DesignerPage::currentBandChanged, this, &TDesignerF::updateTitle);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(m_scroll);
    splitter->addWidget(propertyScroll);
    // Only the page's scroll area (index 1) takes extra space when the window grows; the three
    // starting widths are 190, 800 and 410.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 800, 410});
    m_status = new QLabel(this);
    m_status->setContentsMargins(6, 2, 6, 2);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fileBar);
    layout->addWidget(arrangeBar);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_status);

    connect(&m_editor, &LayoutEditor::changed, this, &TDesignerF::updateTitle);
    // Cut, copy and delete are enabled only while something is selected.
    connect(&m_editor, &LayoutEditor::selectionChanged, this, [this] {
        const bool any = !m_editor.selection().isEmpty();
        m_cutAction->setEnabled(any);
        m_copyAction->setEnabled(any);
        m_deleteAction->setEnabled(any);
        updateTitle();
    });
    m_properties->setNames(fieldNames());
    m_fields->addItems(fieldNames());
    // Emitting once sets the cut, copy and delete actions to match the editor's starting
    // selection.
    emit m_editor.selectionChanged();
    resize(1360, 860);
    // The window opens maximised; the resize sets the size it returns to when restored.
    setWindowState(windowState() | Qt::WindowMaximized);
    updateTitle();
}

// Adds a text action to the bar. A null name leaves the object name unset, and an empty key sets
// no shortcut. The slot is connected with this window as context, so it stops firing once the
// window is gone.
QAction *TDesignerF::command(QToolBar *bar, const char *name, const QString &text, const QKeySequence &key,
                             const std::function<void()> &slot)
{
    QAction *action = bar->addAction(text);
    if (name)
        action->setObjectName(QLatin1String(name));
    if (!key.isEmpty())
        action->setShortcut(key);
    connect(action, &QAction::triggered, this, slot);
    return action;
}

// First row: file, editing, preview and page commands.
QToolBar *TDesignerF::buildFileBar()
{
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_saveAction =
        command(bar, "saveAction", QStringLiteral("Kaydet"), QKeySequence::Save, [this] { save(); });
    m_saveAsAction =
        command(bar, "saveAsAction", QStringLiteral("Farklı Kaydet"), QKeySequence::SaveAs, [this] {
            // Starts in the layout folder for a new report, otherwise at the current file.
            const QString path = QFileDialog::getSaveFileName(
                this, QStringLiteral("Farklı Kaydet"),
                m_editor.path().isEmpty() ? layoutFolder(m_session.settings().home()) : m_editor.path(),
                QStringLiteral("Report Files (*.frf)"));
            if (!path.isEmpty())
                saveAs(path.endsWith(QStringLiteral(".frf"), Qt::CaseInsensitive)
                           ? path
                           : path + QStringLiteral(".frf"));
        });
    bar->addSeparator();
    // The undo stack's actions update their own enabled state and text as commands are pushed and
    // undone.
    QAction *undoAction = m_editor.undoStack()->createUndoAction(this, QStringLiteral("Geri Al"));
    undoAction->setObjectName(QStringLiteral("undoAction"));
    undoAction->setShortcut(QKeySequence::Undo);
    QAction *redoAction = m_editor.undoStack()->createRedoAction(this, QStringLiteral("Yinele"));
    redoAction->setObjectName(QStringLiteral("redoAction"));
    // Ctrl+Y is added beside the platform's standard redo keys.
    redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
    bar->addAction(undoAction);
    bar->addAction(redoAction);
    bar->addSeparator();
    m_cutAction = command(bar, "cutAction", QStringLiteral("Kes"), QKeySequence::Cut, [this] {
        // The selection is copied while it still holds the objects, then removed.
        QApplication::clipboard()->setText(QString::fromUtf8(m_editor.copy(m_editor.selection())));
        m_editor.removeObjects(m_editor.selection());
    });
    m_copyAction = command(bar, "copyAction", QStringLiteral("Kopyala"), QKeySequence::Copy, [this] {
        QApplication::clipboard()->setText(QString::fromUtf8(m_editor.copy(m_editor.selection())));
    });
    command(bar, "pasteAction", QStringLiteral("Yapıştır"), QKeySequence::Paste, [this] {
        // With no current band (-1) the paste goes into band 0.
        m_editor.paste(std::max(0, m_page->currentBand()), QApplication::clipboard()->text().toUtf8());
    });
    m_deleteAction = command(bar, "deleteAction", QStringLiteral("Sil"), QKeySequence::Delete,
                             [this] { m_editor.removeObjects(m_editor.selection()); });
    bar->addSeparator();
    command(bar, "pageAction", QStringLiteral("Sayfa Ayarları"), {}, [this] { pageSettings(); });
    command(bar, "previewAction", QStringLiteral("Önizleme"), QKeySequence(Qt::Key_F5),
            [this] { showPreview(); });
    bar->addSeparator();
    command(bar, "closeAction", QStringLiteral("Kapat"), {}, [this] { close(); });
    return bar;
}

// Second row: arranging objects and bands, zoom and grid.
QToolBar *TDesignerF::buildArrangeBar()
{
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *alignButton = new QToolButton(bar);
    alignButton->setText(QStringLiteral("Hizala"));
    alignButton->setPopupMode(QToolButton::InstantPopup);
    auto *alignMenu = new QMenu(alignButton);
    const QList<std::pair<QString, LayoutEditor::Align>> aligns{
        {QStringLiteral("Sol kenarlar"), LayoutEditor::Align::Left},
        {QStringLiteral("Sağ kenarlar"), LayoutEditor::Align::Right},
        {QStringLiteral("Üst kenarlar"), LayoutEditor::Align::Top},
        {QStringLiteral("Alt kenarlar"), LayoutEditor::Align::Bottom},
        {QStringLiteral("Yatay ortala"), LayoutEditor::Align::HorizontalCenter},
        {QStringLiteral("Dikey ortala"), LayoutEditor::Align::VerticalCenter}};
    for (const auto &[text, edge] : aligns)
        connect(alignMenu->addAction(text), &QAction::triggered, this,
                [this, edge] { m_editor.align(m_editor.selection(), edge); });
    alignMenu->addSeparator();
    const QList<std::pair<QString, LayoutEditor::Size>> sizes{
        {QStringLiteral("Aynı genişlik"), LayoutEditor::Size::Width},
        {QStringLiteral("Aynı yükseklik"), LayoutEditor::Size::Height},
        {QStringLiteral("Aynı boyut"), LayoutEditor::Size::Both}};
    for (const auto &[text, size] : sizes)
        connect(alignMenu->addAction(text), &QAction::triggered, this,
                [this, size] { m_editor.sameSize(m_editor.selection(), size); });
    alignButton->setMenu(alignMenu);
    alignButton->setToolTip(QStringLiteral("Seçili nesneleri ilk seçilene göre hizalar"));
    bar->addWidget(alignButton);
    bar->addSeparator();

    auto *bandButton = new QToolButton(bar);
    bandButton->setText(QStringLiteral("Bant Ekle"));
    bandButton->setPopupMode(QToolButton::InstantPopup);
    auto *bandMenu = new QMenu(bandButton);
    for (BandType type : {BandType::Title, BandType::PageHeader, BandType::ColumnHeader, BandType::GroupHeader,
                          BandType::Detail, BandType::GroupFooter, BandType::Summary, BandType::PageFooter})
        connect(bandMenu->addAction(bandTitle(type)), &QAction::triggered, this, [this, type] {
            QString group;
            bool ok = true;
            // A group header needs an expression; [BOLUM.AD] is offered as a starting value.
            if (type == BandType::GroupHeader) {
                group = QInputDialog::getText(this, QStringLiteral("Grup Başlığı"),
                                              QStringLiteral("Grup ifadesi (değeri değişince yeni grup başlar):"),
                                              QLineEdit::Normal, QStringLiteral("[BOLUM.AD]"), &ok);
            } else if (type == BandType::GroupFooter) {
                // A group footer must belong to an existing group header, so the choice lists the
                // header expressions; with none, no band is added.
                QStringList groups;
                for (const DesignBand &b : m_editor.design().bands)
                    if (b.type == BandType::GroupHeader)
                        groups.append(b.group);
                if (groups.isEmpty())
                    return m_session.dialogs().error(
                        Title, QStringLiteral("Grup altı bandı için önce bir grup başlığı ekleyin."));
                group = QInputDialog::getItem(this, QStringLiteral("Grup Altı"), QStringLiteral("Hangi grubun altı:"),
                                              groups, 0, false, &ok);
            }
            // Cancelling either input dialog clears ok and adds nothing.
            if (!ok)
                return;
            QString error;
            // A negative index means the editor refused the band and filled in the error;
            // otherwise the page moves to the new band.
            const int band = m_editor.addBand(type, group, &error);
            if (band < 0)
                return m_session.dialogs().error(Title, error);
            m_page->setCurrentBand(band);
        });
    bandButton->setMenu(bandMenu);
    bar->addWidget(bandButton);
    command(bar, nullptr, QStringLiteral("Bandı Sil"), {}, [this] {
        const int band = m_page->currentBand();
        // Without a current band there is nothing to remove.
        if (band < 0)
            return;
        const DesignBand &b = m_editor.design().bands.at(band);
        // Only a band with objects asks first, and the question names the band and its count, such
        // as 3. An empty band is removed at once.
        if (!b.objects.isEmpty() &&
            !m_session.dialogs().question(Title, QStringLiteral("\"%1\" bandı %2 nesnesiyle birlikte silinsin mi?")
                                                     .arg(bandTitle(b.type))
                                                     .arg(b.objects.size())))
            return;
        m_editor.removeBand(band);
    });
    const auto moveBand = [this](int step) {
        const int band = m_page->currentBand();
        QString error;
        // The page follows the band only when the editor accepts the move, so band 2 with step -1
        // becomes current band 1.
        if (m_editor.moveBand(band, band + step, &error))
            m_page->setCurrentBand(band + step);
    };
    command(bar, nullptr, QStringLiteral("Bandı Yukarı"), {}, [moveBand] { moveBand(-1); });
    command(bar, nullptr, QStringLiteral("Bandı Aşağı"), {}, [moveBand] { moveBand(1); });
    bar->addSeparator();
    command(bar, nullptr, QStringLiteral("Sayfa Genişliği"), {}, [this] { fitWidth(); });
    command(bar, nullptr, QStringLiteral("Küçült"), QKeySequence::ZoomOut, [this] {
        // Zoom steps by 10 points, for example from 100 to 90.
        m_page->setZoom(m_page->zoom() - 10);
        updateTitle();
    });
    command(bar, nullptr, QStringLiteral("%100"), QKeySequence(Qt::CTRL | Qt::Key_0), [this] {
        m_page->setZoom(100);
        updateTitle();
    });
    command(bar, nullptr, QStringLiteral("Büyüt"), QKeySequence::ZoomIn, [this] {
        m_page->setZoom(m_page->zoom() + 10);
        updateTitle();
    });
    bar->addSeparator();
    bar->addWidget(new QLabel(QStringLiteral(" Izgara: "), bar));
    auto *grid = new QComboBox(bar);
    grid->setObjectName(QStringLiteral("grid"));
    // Item data is the grid step in millimetres; Yok carries 0.
    for (const auto &[text, mm] : QList<std::pair<QString, double>>{{QStringLiteral("0,5 mm"), 0.5},
                                                                    {QStringLiteral("1 mm"), 1},
                                                                    {QStringLiteral("2 mm"), 2},
                                                                    {QStringLiteral("5 mm"), 5},
                                                                    {QStringLiteral("Yok"), 0}})
        grid->addItem(text, mm);
    // The default, 1 mm, is chosen before the signal is connected, so setGrid is not called for
    // it.
    grid->setCurrentIndex(1);
    connect(grid, &QComboBox::currentIndexChanged, this,
            [this, grid] { m_editor.setGrid(grid->currentData().toDouble()); });
    bar->addWidget(grid);
    return bar;
}

// Left: the palette and the field list.
QWidget *TDesignerF::buildSidePanel()
{
    auto *palette = new QGroupBox(QStringLiteral("Nesne Ekle"), this);
    auto *paletteLayout = new QGridLayout(palette);
    const QList<ObjectType> kinds{ObjectType::Text,  ObjectType::RichText, ObjectType::Line,
                                  ObjectType::Rect,  ObjectType::RoundRect, ObjectType::CheckBox,
                                  ObjectType::Image, ObjectType::Chart};
    // Buttons go two to a row: button i sits at row i / 2, column i % 2. The eighth kind, Chart (i
    // = 7), lands at row 3, column 1.
    for (int i = 0; i < kinds.size(); ++i) {
        auto *button = new QToolButton(palette);
        // RoundRect gets its own button text, while its tooltip still uses objectTitle.
        button->setText(kinds.at(i) == ObjectType::RoundRect ? QStringLiteral("Yuvarlak Köşeli") : objectTitle(kinds.at(i)));
        button->setObjectName(QStringLiteral("add_") + objectKey(kinds.at(i)));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setToolTip(QStringLiteral("Seçili banda %1 ekler").arg(objectTitle(kinds.at(i)).toLower()));
        connect(button, &QToolButton::clicked, this, [this, kind = kinds.at(i)] { addObject(kind); });
        paletteLayout->addWidget(button, i / 2, i % 2);
    }
    auto *fieldsBox = new QGroupBox(QStringLiteral("Alanlar"), this);
    auto *fieldsLayout = new QVBoxLayout(fieldsBox);
    auto *hint = new QLabel(QStringLiteral("Sayfaya sürükleyin ya da çift tıklayın."), fieldsBox);
    hint->setWordWrap(true);
    m_fields = new FieldList(fieldsBox);
    m_fields->setObjectName(QStringLiteral("fields"));
    m_fields->setDragEnabled(true);
    // The list only starts drags; it accepts no drops.
    m_fields->setDragDropMode(QAbstractItemView::DragOnly);
    fieldsLayout->addWidget(hint);
    fieldsLayout->addWidget(m_fields);
    connect(m_fields, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // Double-clicking adds a default text object holding the bracketed column, such as [AD],
        // to the current band, or to band 0 when none is current.
        DesignObject o = defaultObject(ObjectType::Text);
        o.text = QLatin1Char('[') + item->text() + QLatin1Char(']');
        m_editor.addObject(std::max(0, m_page->currentBand()), o);
    });
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(palette);
    leftLayout->addWidget(fieldsBox, 1);
    return left;
}

// Column names come first, upper-cased and in the first row's order. Parameter names, also
// upper-cased, are appended last unless already listed.
QStringList TDesignerF::fieldNames() const
{
    QStringList names;
    if (!m_data.rows.isEmpty())
        for (int c = 0; c < m_data.rows.first().count(); ++c)
            names.append(m_data.rows.first().fieldName(c).toUpper());
    else
        // Without rows the query's columns are unknown: offer those the layout already uses.
        for (const DesignBand &b : m_editor.design().bands)
            for (const DesignObject &o : b.objects) {
                QList<Segment> segments;
                QString message;
                // An object whose text does not compile adds no names, and the compile message is
                // discarded.
                if (compileText(o.text, &segments, &message))
                    for (const QString &name : namesUsed(segments))
                        if (!names.contains(name) && !m_data.parameters.contains(name))
                            names.append(name);
            }
    for (auto it = m_data.parameters.cbegin(); it != m_data.parameters.cend(); ++it)
        if (!names.contains(it.key().toUpper()))
            names.append(it.key().toUpper());
    return names;
}

// If loading fails, the error is shown and the lists stay as they were. On success, the field list
// and the picker's names are rebuilt, because without rows they depend on the loaded layout. Both
// page and panel then go back to band 0.
bool TDesignerF::openLayout(const QString &path)
{
    QString error;
    if (!m_editor.load(path, &error)) {
        m_session.dialogs().error(Title, error);
        return false;
    }
    m_fields->clear();
    m_fields->addItems(fieldNames());
    m_properties->setNames(fieldNames());
    m_page->setCurrentBand(0);
    m_properties->setCurrentBand(0);
    updateTitle();
    return true;
}

bool TDesignerF::save()
{
    // A new report goes through Save As. Success is read from the editor no longer reporting
    // changes, so cancelling the file dialog returns false.
    if (m_editor.path().isEmpty()) {
        m_saveAsAction->trigger();
        return !m_editor.isModified();
    }
    return saveAs(m_editor.path());
}

bool TDesignerF::saveAs(const QString &path)
{
    QString error;
    // What the engine would refuse is not written.
    if (!m_editor.layout(&error) || !m_editor.save(path, &error)) {
        m_session.dialogs().error(Title, error);
        return false;
    }
    // Set on each successful save.
    m_saved = true;
    updateTitle();
    return true;
}

std::optional<Document> TDesignerF::prepareDocument(QString *error) const
{
    // If the editor cannot build the layout, nothing is returned and the error is filled in; the
    // document title is the design's name.
    std::optional<Layout> layout = m_editor.layout(error);
    if (!layout)
        return std::nullopt;
    PrepareOptions options;
    options.title = m_editor.design().name;
    return prepare(*layout, m_data, options, error);
}

void TDesignerF::showPreview()
{
    QString error;
    std::optional<Document> document = prepareDocument(&error);
    if (!document)
        return m_session.dialogs().error(Title, error);
    // The layout path travels with the document and data, so the preview can hand them back to the
    // designer through its F10 hook.
    Prepared prepared{*document, m_data, m_editor.path()};
    TRPreviewF preview(m_session, prepared, this);
    preview.exec();
}

void TDesignerF::addObject(ObjectType type)
{
    const int band = std::max(0, m_page->currentBand());
    // With no bands there is nowhere to add, even though the index was clamped to 0.
    if (m_editor.design().bands.isEmpty())
        return m_session.dialogs().error(Title, QStringLiteral("Önce bir bant ekleyin."));
    m_editor.addObject(band, defaultObject(type));
    // Focus returns to the page after the palette click.
    m_page->setFocus();
}

void TDesignerF::pageSettings()
{
    const Design &d = m_editor.design();
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Sayfa Ayarları"));
    auto *form = new QFormLayout(&dialog);
    auto *name = new QLineEdit(d.name, &dialog);
    auto *paper = new QComboBox(&dialog);
    const QList<std::pair<QString, QPageSize::PageSizeId>> papers{
        {QStringLiteral("A3"), QPageSize::A3}, {QStringLiteral("A4"), QPageSize::A4},
        {QStringLiteral("A5"), QPageSize::A5}, {QStringLiteral("B4"), QPageSize::B4},
        {QStringLiteral("B5"), QPageSize::B5}, {QStringLiteral("Letter"), QPageSize::Letter},
        {QStringLiteral("Legal"), QPageSize::Legal}};
    for (const auto &[text, id] : papers) {
        // Each paper's size id is stored as item data. A paper outside this list leaves the first
        // item, A3, selected, because the combo selects its first item when filled.
        paper->addItem(text, int(id));
        if (id == d.paper)
            paper->setCurrentIndex(paper->count() - 1);
    }
    auto *orientation = new QComboBox(&dialog);
    orientation->addItems({QStringLiteral("Dikey"), QStringLiteral("Yatay")});
    // Index 1, Yatay, stands for landscape; it is read back the same way below.
    orientation->setCurrentIndex(d.landscape ? 1 : 0);
    QDoubleSpinBox *margins[4];
    // The order is left, top, right, bottom, the same order QMarginsF takes when the values are
    // written back.
    const double values[] = {d.margins.left(), d.margins.top(), d.margins.right(), d.margins.bottom()};
    for (int i = 0; i < 4; ++i) {
        margins[i] = new QDoubleSpinBox(&dialog);
        // Margins range from 0 to 200 mm with one decimal.
        margins[i]->setRange(0, 200);
        margins[i]->setDecimals(1);
        margins[i]->setSuffix(QStringLiteral(" mm"));
        margins[i]->setValue(values[i]);
    }
    form->addRow(QStringLiteral("Rapor adı:"), name);
    form->addRow(QStringLiteral("Kağıt:"), paper);
    form->addRow(QStringLiteral("Yön:"), orientation);
    form->addRow(QStringLiteral("Sol kenar boşluğu:"), margins[0]);
    form->addRow(QStringLiteral("Üst kenar boşluğu:"), margins[1]);
    form->addRow(QStringLiteral("Sağ kenar boşluğu:"), margins[2]);
    form->addRow(QStringLiteral("Alt kenar boşluğu:"), margins[3]);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    // The editor checks the new settings, and a refusal is shown with its reason.
    if (!m_editor.setPage(name->text().trimmed(), QPageSize::PageSizeId(paper->currentData().toInt()),
                          orientation->currentIndex() == 1,
                          QMarginsF(margins[0]->value(), margins[1]->value(), margins[2]->value(),
                                    margins[3]->value()),
                          &error))
        m_session.dialogs().error(Title, error);
}

void TDesignerF::fitWidth()
{
    // Page width in pixels is millimetres × dpi / 25.4, so A4's 210 mm at 96 dpi gives about
    // 793.7.
    const double page = m_editor.design().pageSize().width() * m_page->logicalDpiX() / 25.4;
    // The room is the viewport width left after the page border on both sides and 8 more pixels.
    const int room = m_scroll->viewport()->width() - 2 * DesignerPage::Border - 8;
    // The zoom is the percentage at which the page fills the room: 1000 pixels of room for 793.7
    // gives int(125.99) = 125. A room of 100 pixels or less, as in a window not yet laid out,
    // leaves the zoom unchanged.
    if (page > 0 && room > 100)
        m_page->setZoom(int(100 * room / page));
    updateTitle();
}

void TDesignerF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The page first fills the width of the window, once the window has its size.
    if (!m_fitted) {
        m_fitted = true;
        // The zero-delay timer runs fitWidth after the show has been processed, when the viewport
        // has its real width; m_fitted limits this to the first show.
        QTimer::singleShot(0, this, &TDesignerF::fitWidth);
    }
}

void TDesignerF::updateTitle()
{
    // The page's band signal is connected before m_status is created, so calls before then do
    // nothing.
    if (!m_status)
        return;
    const QString file = m_editor.path().isEmpty() ? QStringLiteral("Yeni Rapor") : QFileInfo(m_editor.path()).fileName();
    // Gives, for example, Rapor Tasarımı - rapor.frf * while there are unsaved changes.
    setWindowTitle(QStringLiteral("%1 - %2%3").arg(Title, file, m_editor.isModified() ? QStringLiteral(" *") : QString()));
    // Save stays enabled for a report never saved to a file, even when it is unchanged.
    m_saveAction->setEnabled(m_editor.isModified() || m_editor.path().isEmpty());
    const int band = m_page ? m_page->currentBand() : -1;
    const QList<ObjectRef> selection = m_editor.selection();
    // A band index of -1 or beyond the band count shows yok.
    QString text = QStringLiteral("Bant: %1").arg(band >= 0 && band < m_editor.design().bands.size()
                                                      ? bandTitle(m_editor.design().bands.at(band).type)
                                                      : QStringLiteral("yok"));
    if (!selection.isEmpty())
        text += QStringLiteral("    Seçili: %1 nesne").arg(selection.size());
    // %%1 keeps the first % literal, giving for example Yakınlık: %125.
    text += QStringLiteral("    Yakınlık: %%1").arg(m_page ? m_page->zoom() : 100);
    text += QStringLiteral("    Veri: %1 satır").arg(m_data.rows.size());
    text += QStringLiteral("    Oklar: taşı (Ctrl: 0,1 mm), Shift+oklar: boyutlandır");
    m_status->setText(text);
}

// An unchanged layout closes at once, and answering no closes without saving. Answering yes closes
// only if the save succeeds, so a cancelled Save As keeps the window open.
bool TDesignerF::mayClose()
{
    if (!m_editor.isModified())
        return true;
    if (!m_session.dialogs().question(Title, QStringLiteral("Şablondaki değişiklikler kaydedilmedi.\n"
                                                            "Kapatmadan önce kaydedilsin mi?")))
        return true;
    return save();
}

void TDesignerF::closeEvent(QCloseEvent *event)
{
    // Both the close action and the window's close button arrive here.
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

void TDesignerF::reject()
{
    // Escape reaches reject rather than closeEvent, so it asks the same question.
    if (mayClose())
        QDialog::reject();
}

bool TDesignerF::openFromPreview(Session &session, QWidget *parent, const QString &layoutPath,
                                 const DataSource &data)
{
    if (layoutPath.isEmpty()) {
        session.dialogs().information(Title, QStringLiteral("Bu rapor ayarlardan oluşturuluyor; tasarlanacak bir "
                                                            "şablon dosyası yok."));
        return false;
    }
    TDesignerF window(session, data, parent);
    // A layout that fails to load opens no window; openLayout has already shown the error.
    if (!window.openLayout(layoutPath))
        return false;
    window.exec();
    return window.savedSomething();
}

namespace {

// F10 in the preview opens the designer on the preview's layout and rows.
const bool previewHook = [] {
    // Runs during static initialisation and installs the callback in TRPreviewF; the bool exists
    // only so that this runs.
    TRPreviewF::designer() = [](Session &session, QWidget *parent, const Prepared &prepared) {
        return TDesignerF::openFromPreview(session, parent, prepared.layoutPath, prepared.data);
    };
    return true;
}();

// The main menu: any layout file of Report/, over the rows of a report source the user chooses.
const WindowRegistration registration(Commands::ReportDesigner, [](Session &session, QWidget *parent) {
    const QString home = session.settings().home();
    const QString path = QFileDialog::getOpenFileName(parent, Title, layoutFolder(home),
                                                      QStringLiteral("Report Files (*.frf)"));
    if (path.isEmpty())
        return;
    // Every report source is offered. The one whose layout file matches the chosen file's name,
    // ignoring case, is preselected; otherwise the first one is.
    QStringList names = sources().keys();
    QStringList captions;
    int chosen = 0;
    for (int i = 0; i < names.size(); ++i) {
        const Source &source = sources().value(names.at(i));
        captions.append(QStringLiteral("%1 (%2)").arg(source.caption, names.at(i)));
        if (source.layoutFile.compare(QFileInfo(path).fileName(), Qt::CaseInsensitive) == 0)
            chosen = i;
    }
    DataSource data;
    // With no sources, the designer opens with an empty data source.
    if (!names.isEmpty()) {
        bool ok = false;
        const QString caption = QInputDialog::getItem(parent, QStringLiteral("Rapor Verisi"),
                                                      QStringLiteral("Alan listesi ve önizleme hangi raporun "
                                                                     "verisiyle hazırlansın? (bu ayın kayıtları)"),
                                                      captions, chosen, false, &ok);
        if (!ok)
            return;
        // Captions were built in the same order as names, so the caption's index finds the
        // source's name.
        const Source source = sources().value(names.at(captions.indexOf(caption)));
        Request request;
        const QDate today = QDate::currentDate();
        request.filter.start = QDate(today.year(), today.month(), 1);
        // Gives the last day of the month: 1 February plus a month, less a day, is 28 or 29
        // February.
        request.filter.end = request.filter.start.addMonths(1).addDays(-1);
        // A source without a data function leaves the data empty, and a failed fetch opens
        // nothing.
        if (source.data && !WindowKit::guarded(session, [&] { data = source.data(session.dmod(), home, request); }))
            return;
    }
    TDesignerF window(session, data, parent);
    // openLayout shows its own error when the file does not load.
    if (window.openLayout(path))
        window.exec();
});

} // namespace
