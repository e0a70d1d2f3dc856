#pragma once
// A pasted block that reaches beyond the data grid: the user decides whether the table grows,
// the cells outside are dropped, or the paste ends.

namespace tesmora::frame {
class Program;
}

namespace tesmora::table {

// True when the paste goes on (into a table that may have grown); false when it ends.
bool PasteBeyondTable(frame::Program& program);

}  // namespace tesmora::table
