#pragma once

#include "undo/EditStep.h"

#include <QRect>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Cells of the open map that an edit changed, each with its block and
// permission before and after: only the changed cells are kept, so a long
// history of small edits stays small.
class CellStep : public EditStep {
public:
    CellStep(Session& session, const QString& text);

    struct Change {
        int Index = 0; // row by row in the map
        uint16_t OldBlock = 0;
        uint16_t NewBlock = 0;
        uint8_t OldPermission = 0;
        uint8_t NewPermission = 0;
    };

    // A cell changed; a cell changed again keeps its first "before".
    void Add(const Change& change);
    bool IsEmpty() const { return Changes.empty(); }
    // Once the step has all its cells: its name says how many.
    void NameByCells();
    const std::vector<Change>& Cells() const { return Changes; }

protected:
    void Restore(bool after) override;

private:
    QString BaseText;
    std::vector<Change> Changes;
    std::unordered_map<int, size_t> Position; // while the step gathers cells
};

// Takes the cells of a rectangle before an edit and, when it goes out of
// scope, records those that the edit changed: in the running stroke, or as
// a step of their own named text.
class CellRecorder {
public:
    CellRecorder(Session& session, const QString& text, const QRect& cells);
    ~CellRecorder();
    CellRecorder(const CellRecorder&) = delete;
    CellRecorder& operator=(const CellRecorder&) = delete;

private:
    Session& S;
    QString Text;
    QRect Area;
    std::vector<uint16_t> Blocks;
    std::vector<uint8_t> Permissions;
    bool Active = false;
};
