#pragma once

#include "reports/LayoutEditor.h"
#include "reports/ReportEngine.h"

#include <QDialog>
#include <functional>

class QAction;
class QKeySequence;
class QLabel;
class QListWidget;
class QScrollArea;
class QToolBar;
class Session;
class DesignerPage;
class DesignerProperties;

// "Rapor Tasarımı": the visual designer of a layout file, over the rows of a report so that the field
// list and the preview have data.
class TDesignerF : public QDialog
{
    Q_OBJECT

public:
    TDesignerF(Session &session, const Report::DataSource &data, QWidget *parent = nullptr);

    // Opens a layout file; false (after telling the user) when the designer cannot show it.
    bool openLayout(const QString &path);
    // "Kaydet" and "Farklı Kaydet".
    bool save();
    bool saveAs(const QString &path);
    // The pages of the report as it now stands, prepared through the engine.
    std::optional<Report::Document> prepareDocument(QString *error) const;
    // Whether a layout was saved while the window was open (the caller prepares it again).
    bool savedSomething() const { return m_saved; }

    Report::LayoutEditor &editor() { return m_editor; }
    DesignerPage *page() const { return m_page; }
    QStringList fieldNames() const;

    // Opens the designer from the preview on its layout and rows; true when the layout was saved.
    static bool openFromPreview(Session &session, QWidget *parent, const QString &layoutPath,
                                const Report::DataSource &data);

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    QToolBar *buildFileBar();
    QToolBar *buildArrangeBar();
    QWidget *buildSidePanel();
    QAction *command(QToolBar *bar, const char *name, const QString &text, const QKeySequence &key,
                     const std::function<void()> &slot);
    bool mayClose();
    void updateTitle();
    void fitWidth();
    void pageSettings();
    void showPreview();
    void addObject(Report::ObjectType type);

    Session &m_session;
    Report::DataSource m_data;
    Report::LayoutEditor m_editor;
    DesignerPage *m_page = nullptr;
    DesignerProperties *m_properties = nullptr;
    QScrollArea *m_scroll = nullptr;
    QListWidget *m_fields = nullptr;
    QLabel *m_status = nullptr;
    QAction *m_saveAction = nullptr;   // "Kaydet"
    QAction *m_saveAsAction = nullptr; // "Farklı Kaydet"
    QAction *m_cutAction = nullptr;    // "Kes"
    QAction *m_copyAction = nullptr;   // "Kopyala"
    QAction *m_deleteAction = nullptr; // "Sil"
    bool m_saved = false;
    bool m_fitted = false;
};
