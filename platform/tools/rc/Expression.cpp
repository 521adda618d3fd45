// Constant expressions of scripts and of #if lines.
#include "Rc.h"

namespace rc {
namespace {

// Gives the binding strength of a binary operator, 1 for || up to 10 for * / %, or -1 for a token
// that is none, which ends the loop in Binary. An operator added here also needs its case in
// Apply.
int PrecedenceOf(const Token& t) {
  if (t.kind != TokenKind::Punct) return -1;
  static const std::map<std::string, int> kPrecedence = {
      {"||", 1}, {"&&", 2}, {"|", 3},  {"^", 4},  {"&", 5},  {"==", 6}, {"!=", 6}, {"<", 7}, {">", 7},
      {"<=", 7}, {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9},  {"-", 9},  {"*", 10}, {"/", 10}, {"%", 10}};
  auto it = kPrecedence.find(t.text);
  return it == kPrecedence.end() ? -1 : it->second;
}

class Reader {
 public:
  Reader(const std::vector<Token>& tokens, size_t& pos, bool undefinedIsZero)
      : tokens_(tokens), pos_(pos), undefinedIsZero_(undefinedIsZero) {}

  // Precedence climbing: reads an operand, then folds in operators that bind at least as tightly
  // as minPrecedence. In 2 + 3 * 4 the right side of + is read with 10, so it takes 3 * 4 and the
  // sum is 14.
  long long Binary(int minPrecedence) {
    long long left = Unary();
    for (;;) {
      const int precedence = PrecedenceOf(Peek());
      if (precedence < 0 || precedence < minPrecedence) return left;
      const Token op = tokens_[pos_++];
      // One level higher keeps equal operators left-associative: 10 - 4 - 3 gives 3, not 9.
      const long long right = Binary(precedence + 1);
      left = Apply(op, left, right);
    }
  }
  // Set by the first long number and never cleared, so one long operand anywhere, even inside
  // parentheses, makes the whole value long.
  bool isLong = false;

 private:
  const Token& Peek() const {
    static const Token kEnd;
    return pos_ < tokens_.size() ? tokens_[pos_] : kEnd;
  }
  Location Where() const {
    if (pos_ < tokens_.size()) return tokens_[pos_].where;
    return tokens_.empty() ? Location{} : tokens_.back().where;
  }

  long long Unary() {
    const Token& t = Peek();
    if (t.Is("-") || t.Is("~") || t.Is("!") || t.Is("+")) {
      ++pos_;
      const long long v = Unary();
      // t still names the operator after pos_ has moved on, because it refers into the token list,
      // which stays unchanged.
      return t.Is("-") ? -v : t.Is("~") ? ~v : t.Is("!") ? !v : v;
    }
    return Primary();
  }

  long long Primary() {
    const Token& t = Peek();
    if (t.kind == TokenKind::Number) {
      ++pos_;
      isLong = isLong || t.isLong;
      return t.value;
    }
    if (t.Is("(")) {
      ++pos_;
      // Starts again at the lowest level whatever the caller's minimum, so (1 | 2) * 4 gives 12.
      const long long v = Binary(0);
      if (!Peek().Is(")")) Fail(Where(), "')' expected");
      ++pos_;
      return v;
    }
    if (t.kind == TokenKind::Identifier) {
      if (!undefinedIsZero_) Fail(t.where, "undefined symbol " + t.text);
      ++pos_;
      return 0;
    }
    if (t.kind == TokenKind::End) Fail(Where(), "a number is missing at the end");
    // Fail must not return, as there is no value to give here.
    Fail(t.where, "a number was expected, not " + (t.kind == TokenKind::String ? std::string("a string") : "'" + t.text + "'"));
  }

  long long Apply(const Token& op, long long a, long long b) {
    const std::string& o = op.text;
    if ((o == "/" || o == "%") && b == 0) Fail(op.where, "division by zero");
    if (o == "||") return a || b;
    if (o == "&&") return a && b;
    if (o == "|") return a | b;
    if (o == "^") return a ^ b;
    if (o == "&") return a & b;
    if (o == "==") return a == b;
    if (o == "!=") return a != b;
    if (o == "<") return a < b;
    if (o == ">") return a > b;
    if (o == "<=") return a <= b;
    if (o == ">=") return a >= b;
    // The mask keeps the count within the 64-bit width: 1 << 65 shifts by 1 and gives 2.
    if (o == "<<") return a << (b & 63);
    if (o == ">>") return a >> (b & 63);
    if (o == "+") return a + b;
    if (o == "-") return a - b;
    if (o == "*") return a * b;
    if (o == "/") return a / b;
    return a % b;
  }

  const std::vector<Token>& tokens_;
  size_t& pos_;
  bool undefinedIsZero_;
};

}  // namespace

// Leaves pos at the first token that is not part of the expression. A higher minPrecedence leaves
// weaker operators to the caller: with 4, a | is not consumed.
Value ReadExpression(const std::vector<Token>& tokens, size_t& pos, bool undefinedIsZero, int minPrecedence) {
  Reader reader(tokens, pos, undefinedIsZero);
  Value value;
  value.number = reader.Binary(minPrecedence);
  value.isLong = reader.isLong;
  return value;
}

bool StartsExpression(const Token& t) {
  return t.kind == TokenKind::Number || t.Is("(") || t.Is("-") || t.Is("~") || t.Is("+") || t.Is("!");
}

}  // namespace rc
