#pragma once

#include "core/DataSideSeams.h"
#include "core/DocumentSeams.h"
#include "model/LumImageHeader.h"

#include <memory>
#include <vector>

class IImageWindowQuery;
class TDataManager;
class TFileManager;
struct tagImageLinkInfo;

// The image link dialog as the data side runs it: true on OK with the
// links chosen (at most 128).
class IImageLinkEditor {
public:
    virtual bool EditLinks(std::vector<tagImageLinkInfo>& links) = 0;

protected:
    ~IImageLinkEditor() = default;
};

// The data side of one open document for the document manager: the data
// manager and the file manager, and the header of the first Lum image
// while the document is made. Created by its factory for each document and
// deleted by the document reset; owns both managers. The editor, window
// query and hooks belong to the factory's owner and outlive it.
class TDocumentDataSide final : public TDocumentDataSeam {
public:
    TDocumentDataSide(const TDataSideHooks& hooks, IImageLinkEditor* editor, IImageWindowQuery* windows);
    ~TDocumentDataSide() override;

    bool RunLinkEditor() override;
    bool LoadStandardTemplate(int language) override;
    int LoadLinks(bool fromDialog) override;
    NativePath LinkPath(int link) override;
    std::string LinkText(int link) override;
    bool ReadHeader(int link) override;
    void TakeHeaderTexts(bool newDocument) override;
    bool HeaderLacksDirection() override;
    void TakeHeaderDirectionForNew() override;
    void TakeHeaderDirectionIfNone() override;
    void HeaderColorOffsets(int& red, int& green, int& blue) override;
    double TopDepth() override;

    TDocumentRead OpenDataFile(const NativePath& path, int language, std::string& message) override;
    bool SaveDataFile(const NativePath& path, int language, std::string& message) override;
    int GetFileVersion() override;

    void GetWidthSettings(int& decimals, int& step, int& calcMethod) override;
    void SetWidthSettings(int decimals, int step, int calcMethod) override;
    int GetAzimuthEnabled() override;
    void SetAzimuthEnabled(int flag) override;

    TDataManager* DataStore() override { return data_.get(); }
    TFileManager* FileStore() override { return files_.get(); }

    TDataManager& Data() { return *data_; }
    TFileManager& Files() { return *files_; }

private:
    // The direction point that the first header gives.
    void InsertHeaderDirection(int32_t inclination);

    IImageLinkEditor* editor_;
    std::unique_ptr<TDataManager> data_;
    std::unique_ptr<TFileManager> files_;
    tagLumImageHeader header_ {};
};

// Makes the data side of each document. Owned by the program's start-up;
// the editor and window query may be null (no link dialog: New and the
// old-format import are cancelled; no window is taken to be open).
class TDocumentDataSideFactory final : public TDocumentDataFactory {
public:
    explicit TDocumentDataSideFactory(const TDataSideHooks& hooks = {}, IImageLinkEditor* editor = nullptr,
        IImageWindowQuery* windows = nullptr);
    std::unique_ptr<TDocumentDataSeam> CreateDocumentData() override;

private:
    TDataSideHooks hooks_;
    IImageLinkEditor* editor_;
    IImageWindowQuery* windows_;
};
