#pragma once
// CItemCounter: the item numbers of one mounting. Each new item or package
// takes the next number; the mounting starts it at 1 again.
class CItemCounter {
 public:
  static void Reset();
  // The current number, which the counter then passes.
  static int Next();
  // The number the next item will take.
  static int Peek();

 private:
  static int s_nNext;
};
