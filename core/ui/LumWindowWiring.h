#pragma once

class TImageWindowDocument;
class TImageWindowHost;
class TImageWndLUM;
class TLumTraceDocument;
class QWidget;

// The program's Lum window: its marks, mark edits, 3-D traces and adjusted
// depths come from the current document manager. The window is owned as
// CreateLumImageWindow's are; host, document and trace outlive it.
TImageWndLUM* CreateDocumentLumWindow(TImageWindowHost* host, TImageWindowDocument* document,
    TLumTraceDocument* trace, QWidget* parent = nullptr);
