#pragma once
// The player core's own calls that placing one file makes, made bare: the
// file created and opened, its render item with its source and play timing,
// added to its program. Everything made is released with this object, out
// of the timed part.
#include "stage/OvPointRectGeometry.h"

#include "interfaces/IOrvaneFile.h"
#include "interfaces/IOrvaneProgram.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IOrvaneRenderTarget.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QString>

#include <utility>
#include <vector>

class BenchBareItems
{
public:
    explicit BenchBareItems(IVideoPlayerCOM *player) : m_player(player) {}
    BenchBareItems(const BenchBareItems &) = delete;
    BenchBareItems &operator=(const BenchBareItems &) = delete;
    ~BenchBareItems()
    {
        for (const auto &[program, item] : m_items) {
            if (program)
                program->DeleteRenderItem(item);
            m_player->RemoveRenderItem(item);
            item->Release();
        }
        for (IOrvaneFile *file : m_files) {
            file->Close();
            m_player->RemoveFile(file);
            file->Release();
        }
        for (IOrvaneProgram *program : m_programs) {
            m_player->RemoveProgram(program);
            program->Release();
        }
    }

    // Null when the core made none; items then go without a program.
    IOrvaneProgram *addProgram()
    {
        IOrvaneProgram *program = nullptr;
        if (FAILED(m_player->CreateProgram(&program)) || !program)
            return nullptr;
        m_programs.push_back(program);
        return program;
    }
    // The item of the file at the path placed on the target; null when the
    // core made no file or item. `look` may set the item's look before it
    // joins the program.
    template <class Look>
    IOrvaneRenderItem *addItem(IOrvaneProgram *program, IOrvaneRenderTarget *target, const QString &path,
                               const PointRect &placed, Look look)
    {
        IOrvaneFile *file = nullptr;
        if (FAILED(m_player->CreateFile(&file)) || !file)
            return nullptr;
        file->SetVideoRenderOption(0);
        file->Pause(0);
        file->SetVideoPreviewMode(0);
        file->SetSourceTag(L"bench");
        file->OpenFile(path.toStdWString().c_str());
        m_files.push_back(file);
        IOrvaneRenderItem *item = nullptr;
        if (FAILED(m_player->CreateRenderItem(&item)) || !item)
            return nullptr;
        const PointRect source = OvPointRectGeometry::rectAt(0, 0, 160, 90);
        item->SetSource(file, &source, target, &placed);
        PLAY_PROPERTY play{};
        play.loop = 1;
        play.playCount = 1;
        play.fSpeed = 1.0f;
        item->SetPlayProperty(&play);
        look(item);
        if (program)
            program->AddRenderItem(item);
        m_items.emplace_back(program, item);
        return item;
    }
    IOrvaneRenderItem *addItem(IOrvaneProgram *program, IOrvaneRenderTarget *target, const QString &path,
                               const PointRect &placed)
    {
        return addItem(program, target, path, placed, [](IOrvaneRenderItem *) {});
    }

private:
    IVideoPlayerCOM *m_player;
    std::vector<IOrvaneProgram *> m_programs;
    std::vector<IOrvaneFile *> m_files;
    std::vector<std::pair<IOrvaneProgram *, IOrvaneRenderItem *>> m_items;
};
