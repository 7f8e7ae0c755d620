#pragma once
// What the factory panel shows of the factory it was opened on and asks of it. The factory
// implements it, so the panel does not include the factory that opens it.
class FactoryView {
  public:
    virtual ~FactoryView() = default;
    // Seconds left on the product in production, and that product's whole time.
    virtual int secondsLeft() const = 0;
    virtual int productSeconds() const = 0;
    // The panel's instant-finish button.
    virtual void buyInstantFinish() = 0;
};
